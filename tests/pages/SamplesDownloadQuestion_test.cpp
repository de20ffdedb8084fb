// The samples-and-shapes check as the home page runs it, against the local
// cloud and the real alert: no question on a sign-in page, the question
// elsewhere, and the error alert when nothing is installed.
#include "QuickHarness.h"

#include "../editor/PackageTestSupport.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "editor/packages/DownloadCraftingSamplesShapes.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::DownloadCraftingSamplesShapes;
using testing_support::QuickHarness;

namespace {

const QByteArray kList = R"([{"type": 1, "name": "square", "shape_paths_data": ["M0 0 H4 V4 Z"]}])";

class SamplesDownloadQuestion : public ::testing::Test, public PackageFixture {
protected:
    static shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        for (const char* name : {"LoginPage", "RegisterAccountPage", "AppIntroPage", "CraftingMachineHomePage"})
            table.page(name, QStringLiteral("Stitchwork.TestPages"), "PlainPage");
        table.navigationContainer();
        return table;
    }

    QuickHarness harness{MakeTable()};
    std::shared_ptr<editor::CraftingSamplesOrShapesService> service =
        std::make_shared<editor::CraftingSamplesOrShapesService>(Context());

    // Runs the check; the alerts it shows are answered by pressing answers in order.
    struct Outcome {
        std::optional<bool> result;
        QStringList alerts; // "title|message"
    };
    Outcome Run(const QString& page, QStringList answers = {}) {
        EXPECT_TRUE(harness.Navigate("/" + page).Success);
        Outcome outcome;
        DownloadCraftingSamplesShapes check(harness.Registry().resolve<shell::II18n>(),
                                            harness.Registry().resolve<shell::IPageDialogService>(), service,
                                            [this] { return harness.Navigation().CurrentPageName(); });
        check.DownloadSamplesOrShapes().then([&outcome](bool result) { outcome.result = result; });
        while (!outcome.result) {
            QQuickItem* message = nullptr;
            const bool shown = QTest::qWaitFor([&] {
                message = harness.Find("alertMessage");
                return outcome.result || (message && message->isVisible());
            }, 10000);
            if (!shown || outcome.result)
                break;
            harness.Settle();
            outcome.alerts << harness.Find("alertTitle")->property("text").toString() + "|" +
                                  message->property("text").toString();
            harness.Screenshot(QStringLiteral("samples-download-alert-%1").arg(outcome.alerts.size()));
            const QString answer = answers.isEmpty() ? QStringLiteral("alertCancel") : answers.takeFirst();
            harness.Click(harness.Find(answer));
            harness.Settle();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.result.has_value(); }, 10000));
        return outcome;
    }
    bool Installed() const {
        return ReadPackageFile(QDir(service->FolderPath()).filePath("shapes-samples-list.json")) == kList;
    }
};

const QString kQuestion = "Download|New crafting samples and shapes are available. Do you want to download and install them now?";
const QString kNothing = "Error|Could not find any installed samples or shapes files.";
const QString kTryLater = "Error|Could not find any installed samples or shapes files. Ensure you are connected to the "
                          "internet and try again later.";

TEST_F(SamplesDownloadQuestion, OnASignInPageItDownloadsWithoutAskingAndNeverAlerts) {
    for (const char* page : {"LoginPage", "RegisterAccountPage", "AppIntroPage"}) {
        SCOPED_TRACE(page);
        // Nothing to offer and nothing installed: still no alert.
        Outcome quiet = Run(page);
        EXPECT_EQ(quiet.result, true);
        EXPECT_TRUE(quiet.alerts.isEmpty());
    }
    Publish("csamples", "2", MakeZip({{"shapes-samples-list.json", kList}}));
    const Outcome outcome = Run("LoginPage");
    EXPECT_EQ(outcome.result, true);
    EXPECT_TRUE(outcome.alerts.isEmpty());
    EXPECT_TRUE(Installed());
    EXPECT_EQ(preferences->Get(QStringLiteral("crafting-samples-shapes-version"), QString()), QStringLiteral("2"));
}

TEST_F(SamplesDownloadQuestion, ElsewhereItAsksAndADeclinedDownloadFetchesNothing) {
    Publish("csamples", "2", MakeZip({{"shapes-samples-list.json", kList}}));
    const Outcome declined = Run("CraftingMachineHomePage", {"alertCancel"});
    EXPECT_EQ(declined.result, false);
    EXPECT_EQ(declined.alerts, QStringList{kQuestion});
    EXPECT_EQ(Targets(), std::vector<QString>{"/updatecheck/csamples/"});
    EXPECT_FALSE(Installed());

    const Outcome accepted = Run("CraftingMachineHomePage", {"alertAccept"});
    EXPECT_EQ(accepted.result, true);
    EXPECT_EQ(accepted.alerts, QStringList{kQuestion});
    EXPECT_TRUE(Installed());
}

TEST_F(SamplesDownloadQuestion, WithNothingInstalledTheErrorAlertNamesWhetherTheRunFailed) {
    cloudtest::FaultScript broken;
    broken.service = cloudtest::Service::Download;
    broken.path = QStringLiteral("/updatecheck/csamples/");
    broken.status = 500;
    server.Script(broken);
    Outcome failed = Run("CraftingMachineHomePage");
    EXPECT_EQ(failed.result, true);
    EXPECT_EQ(failed.alerts, QStringList{kTryLater});

    // Nothing offered (204): the shorter message.
    Outcome current = Run("CraftingMachineHomePage");
    EXPECT_EQ(current.result, true);
    EXPECT_EQ(current.alerts, QStringList{kNothing});

    // Installed content and a failing check: no alert at all.
    WritePackageFile(QDir(service->FolderPath()).filePath("shapes-samples-list.json"), kList);
    service = std::make_shared<editor::CraftingSamplesOrShapesService>(Context());
    server.Script(broken);
    EXPECT_TRUE(Run("CraftingMachineHomePage").alerts.isEmpty());
}

} // namespace
