// Basic Shapes after the samples-and-shapes download was declined, in a real
// offscreen window against the local cloud: the popup says that nothing is
// installed and offers the download where OK was; accepted, the shapes it
// installed are listed and OK inserts one; declined again or with nothing on
// offer, the popup keeps saying so and keeps the offer.
#include "AppTableSupport.h"
#include "QuickHarness.h"

#include "../editor/PackageTestSupport.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "editor/packages/DownloadCraftingSamplesShapes.h"
#include "pages/editor/DesignsAndShapesPopUpViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::DesignsAndShapesPopUpViewModel;
using testing_support::QuickHarness;

namespace {

const QByteArray kDeclinedList = R"([{"type": 1, "name": "square", "shape_paths_data": ["M0 0 H40 V40 H0 Z"]}])";
const QString kOfferQuestion =
    "Download|New crafting samples and shapes are available. Do you want to download and install them now?";
const QString kNothingOnOffer = "Error|Could not find any installed samples or shapes files.";

class ShapesAfterDeclinedDownload : public ::testing::Test, public PackageFixture {
protected:
    static shell::NavigationTable MakeTable() {
        shell::NavigationTable table = AppTableWithout({QStringLiteral("HelpButtonDialog")});
        table.page(QStringLiteral("EditorStandIn"), QStringLiteral("Stitchwork.TestPages"), QStringLiteral("PlainPage"));
        return table;
    }

    std::shared_ptr<editor::CraftingSamplesOrShapesService> service =
        std::make_shared<editor::CraftingSamplesOrShapesService>(Context());
    QuickHarness harness{MakeTable(), [this](shell::ServiceRegistry& r, const QString&) {
                             r.addInstance<editor::ICraftingSamplesOrShapesService>(service);
                         }};

    // Answers each alert that shows with the next answer until `done`; the alerts as "title|message".
    QStringList AnswerAlerts(QStringList answers, const std::function<bool()>& done) {
        QStringList alerts;
        while (!done()) {
            QQuickItem* message = nullptr;
            const bool shown = QTest::qWaitFor([&] {
                message = harness.FindShown(QStringLiteral("alertMessage"));
                return done() || message;
            }, 10000);
            if (!shown || done())
                break;
            harness.Settle();
            alerts << harness.Find("alertTitle")->property("text").toString() + "|" + message->property("text").toString();
            harness.Screenshot(QStringLiteral("shapes-after-declined-download-alert-%1").arg(alerts.size()));
            harness.Click(harness.Find(answers.isEmpty() ? QStringLiteral("alertCancel") : answers.takeFirst()));
            harness.Settle();
        }
        return alerts;
    }
    // The first-run check, declined as the user did.
    void DeclineFirstRun() {
        ASSERT_TRUE(harness.Navigate("/EditorStandIn").Success);
        editor::DownloadCraftingSamplesShapes check(harness.Registry().resolve<shell::II18n>(),
                                                    harness.Registry().resolve<shell::IPageDialogService>(), service,
                                                    [this] { return harness.Navigation().CurrentPageName(); });
        std::optional<bool> result;
        check.DownloadSamplesOrShapes().then([&result](bool accepted) { result = accepted; });
        EXPECT_EQ(AnswerAlerts({"alertCancel"}, [&] { return result.has_value(); }), QStringList{kOfferQuestion});
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        ASSERT_EQ(result, false);
    }
    DesignsAndShapesPopUpViewModel* OpenShapes() {
        EXPECT_TRUE(harness.Navigate("DesignsAndShapesPopUp", {{"InsertShapeClicked", true}}).Success);
        QQuickItem* frame = harness.Find("galleryFrame");
        if (!frame)
            return nullptr;
        harness.Settle();
        return qvariant_cast<DesignsAndShapesPopUpViewModel*>(frame->parentItem()->property("vm"));
    }
    bool Shown(const char* name) const {
        const QQuickItem* item = harness.Find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    bool PopupClosed() { return harness.Navigation().Names(shell::NavigationService::Layer::Popup).isEmpty(); }
    int Cards() const {
        int cards = 0;
        while (harness.Find(QStringLiteral("galleryItem%1").arg(cards)))
            ++cards;
        return cards;
    }
};

TEST_F(ShapesAfterDeclinedDownload, ThePopupSaysNothingIsInstalledAndOffersTheDownloadInsteadOfOK) {
    struct Row {
        const char* road;
        bool offered;          // the local cloud offers a package
        QStringList answers;   // to the alerts the Download button brings
        QStringList alerts;
        int cards;             // listed afterwards
    };
    const Row rows[] = {
        {"declined again", true, {"alertCancel"}, {kOfferQuestion}, 0},
        {"nothing on offer", false, {"alertCancel"}, {kNothingOnOffer}, 0},
        {"accepted", true, {"alertAccept"}, {kOfferQuestion}, 1},
    };
    Publish("csamples", "2", MakeZip({{"shapes-samples-list.json", kDeclinedList}}));
    DeclineFirstRun();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.road);
        server.Packages().Withdraw(QStringLiteral("csamples"));
        if (row.offered)
            Publish("csamples", "2", MakeZip({{"shapes-samples-list.json", kDeclinedList}}));
        DesignsAndShapesPopUpViewModel* vm = OpenShapes();
        ASSERT_NE(vm, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("galleryNothingInstalled"); }, 5000));
        EXPECT_EQ(harness.Find("galleryTitle")->property("text").toString(), "Basic Shapes");
        EXPECT_EQ(harness.Find("galleryNothingInstalled")->property("text").toString(),
                  "Could not find any installed samples or shapes files.");
        EXPECT_FALSE(Shown("galleryApply")) << "no OK that does nothing";
        ASSERT_TRUE(Shown("galleryDownload"));
        EXPECT_EQ(harness.Find("galleryDownload")->property("text").toString(), "Download");
        harness.Screenshot(QStringLiteral("shapes-nothing-installed"));

        harness.Click(harness.Find("galleryDownload"));
        EXPECT_TRUE(vm->IsDownloading());
        EXPECT_FALSE(harness.Find("galleryDownload")->isEnabled()) << "one run at a time";
        EXPECT_EQ(AnswerAlerts(row.answers, [&] { return !vm->IsDownloading(); }), row.alerts);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsDownloading(); }, 10000));
        harness.Settle();
        EXPECT_EQ(Cards(), row.cards);
        EXPECT_EQ(Shown("galleryNothingInstalled"), row.cards == 0);
        EXPECT_EQ(Shown("galleryDownload"), row.cards == 0);
        EXPECT_EQ(Shown("galleryApply"), row.cards > 0);
        if (row.cards == 0) {
            harness.Click(harness.Find("galleryCancel"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return PopupClosed(); }, 5000));
            continue;
        }
        harness.Screenshot(QStringLiteral("shapes-after-download"));
        harness.Click(harness.Find("galleryItem0"));
        harness.Settle();
        harness.Click(harness.Find("galleryApply"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return PopupClosed(); }, 5000)) << "OK closes it";
    }
}

} // namespace
