// The crafting home page's font and samples checks a second after the page
// is made, against the local cloud's packages on loopback, the real package
// services and the font provider over a fontconfig set of the test's own.
#include "../editor/FontTestSupport.h"
#include "../editor/PackageTestSupport.h"
#include "HomePageTestSupport.h"

#include "editor/lettering/CraftingFontProvider.h"
#include "editor/packages/CraftingFontDownloaderService.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace {

using editor::CraftingMachineHomePageViewModel;

// --- Font and samples checks -------------------------------------------------

const QByteArray kSamplesList = R"([{"type": 1, "name": "square", "shape_paths_data": ["M0 0 H4 V4 Z"]}])";
const QString kFontQuestion = "Crafting Fonts|The fonts for lettering need to be downloaded before you can use them. "
                              "Do you want to download them now?|OK/Cancel";
const QString kFontFailed = "Crafting Fonts|Downloading of crafting fonts failed. Please try again later.|OK";
const QString kSamplesQuestion = "Download|New crafting samples and shapes are available. Do you want to download and "
                                 "install them now?|OK/Cancel";

class HomePagePackages : public ::testing::Test {
protected:
    HomePagePackages() {
        server.Packages().Publish(QStringLiteral("csamples"), {QStringLiteral("4"), MakeZip({{"shapes-samples-list.json", kSamplesList}})});
    }
    void PublishFonts(QByteArray zip) { server.Packages().Publish(QStringLiteral("cfonts"), {QStringLiteral("2"), std::move(zip)}); }
    static QByteArray FontPackage() {
        const QByteArray list = R"({"fonts": [{"family_key": "kite", "family": "Kite Script", "feature": "f", "filename": "kite.ttf"}]})";
        return MakeZip({{"font-style-list.json", list}, {"kite.ttf", ReadBytes(kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf"))}});
    }
    std::vector<std::string> FontNames() {
        std::vector<std::string> names;
        for (const auto& font : fonts->GetFonts())
            names.push_back(font->Name.toStdString());
        return names;
    }
    bool SamplesInstalled() const {
        return ReadPackageFile(QDir(samples->FolderPath()).filePath("shapes-samples-list.json")) == kSamplesList;
    }

    cloudtest::CloudTestServer server{[] {
        cloudtest::ServerOptions options;
        options.addressBlock = QStringLiteral("127.9.161");
        return options;
    }()};
    QTemporaryDir dir;
    SystemFontFolder noSystemFonts;
    editor::PackageServiceContext context = [this] {
        editor::PackageServiceContext made;
        made.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        made.downloadBaseUrl = [origin = server.Origin(cloudtest::Service::Download)] { return origin; };
        made.localDataFolder = dir.filePath(QStringLiteral("local"));
        made.timings.updateCheck = std::chrono::milliseconds(1500);
        made.timings.package = std::chrono::seconds(10);
        return made;
    }();
    std::shared_ptr<editor::CraftingFontDownloaderService> downloader =
        std::make_shared<editor::CraftingFontDownloaderService>(context);
    std::shared_ptr<editor::CraftingFontProvider> fonts =
        std::make_shared<editor::CraftingFontProvider>(downloader, noSystemFonts.Manager());
    std::shared_ptr<editor::CraftingSamplesOrShapesService> samples =
        std::make_shared<editor::CraftingSamplesOrShapesService>(context);
    HomePageFixture page{QSize(1280, 800), [this](shell::ServiceRegistry& r, const QString&) {
                             r.addInstance<editor::ICraftingFontDownloaderService>(downloader);
                             r.addInstance<editor::ICraftingFontProvider>(fonts);
                             r.addInstance<editor::ICraftingSamplesOrShapesService>(samples);
                         }};
};

TEST_F(HomePagePackages, FontCheckOutcomesThenTheSamplesCheckEitherWay) {
    struct Case {
        const char* what;
        std::optional<QByteArray> fontPackage;
        QStringList answers;   // to the alerts in order
        QStringList alerts;    // shown in order
        bool fontInstalled;
    };
    // A failed or declined download leaves the update offered; the installed one ends it.
    const Case cases[] = {
        {"no update", std::nullopt, {}, {kSamplesQuestion}, false},
        {"declined", FontPackage(), {"alertCancel"}, {kFontQuestion, kSamplesQuestion}, false},
        {"failed", MakeZip({{"kite.ttf", "not a font"}}), {"alertAccept"}, {kFontQuestion, kFontFailed, kSamplesQuestion},
         false},
        {"installed", FontPackage(), {"alertAccept"}, {kFontQuestion, kSamplesQuestion}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fontPackage)
            PublishFonts(*c.fontPackage);
        page.OpenHome();
        page.alertShot = QStringLiteral("home-07-font-question");
        EXPECT_EQ(page.Alerts(5000, c.answers, int(c.alerts.size())), c.alerts);
        const auto names = FontNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Kite Script"), c.fontInstalled ? 1 : 0);
        EXPECT_FALSE(SamplesInstalled());
    }
}

TEST_F(HomePagePackages, OnASignInPageNothingIsAskedOrShown) {
    PublishFonts(MakeZip({{"kite.ttf", "not a font"}}));
    // The sign-in page lies over the home page from the start.
    ASSERT_TRUE(page.harness->Navigate(QStringLiteral("/NavigationPage/Start/CraftingMachineHomePage/LoginPage")).Success);
    EXPECT_TRUE(QTest::qWaitFor([&] { return SamplesInstalled(); }, 8000));
    EXPECT_TRUE(page.Alerts(500).isEmpty());

    PublishFonts(FontPackage());
    ASSERT_TRUE(
        page.harness->Navigate(QStringLiteral("/NavigationPage/Start/CraftingMachineHomePage/AppIntroPage")).Success);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FontNames().size() == 1; }, 8000));
    EXPECT_TRUE(page.Alerts(500).isEmpty());
}


} // namespace
