// The crafting home page's vault synchronisation on arrival and the designs
// pushed to it through the hub, against the local cloud on loopback with a
// signed-in account in the real keyring.
#include "../cloud/ChannelTestSupport.h"
#include "../cloud/SyncTestSupport.h"
#include "HomePageTestSupport.h"
#include "PushReceiverTest.h"

#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/hub/HubRecords.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "document/CraftingDocument.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace {

using editor::CraftingMachineHomePageViewModel;

// --- Vault synchronisation on arrival ----------------------------------------

class HomePageSync : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        if (IsSkipped())
            return;
        page = std::make_unique<HomePageFixture>(QSize(1280, 800), [this](shell::ServiceRegistry& r, const QString&) {
            r.addInstance<cloud::IVaultSynchronizeService>(synchronizer);
            r.addInstance<cloud::IAppConnectivityService>(connectivity);
        });
    }
    void TearDown() override {
        page.reset();
        SyncTest::TearDown();
    }
    // Arrives again on the same page (as after going back to it).
    void Arrive() {
        ASSERT_TRUE(page->harness->Navigate(QStringLiteral("SettingsPage")).Success);
        page->harness->Navigation().GoBackAsync();
        ASSERT_TRUE(page->WaitForPage(kHomePage));
    }
    std::size_t Uploads() const { return Sent(cloudtest::Service::Vault, QStringLiteral("/api/v1/files")).size(); }

    std::shared_ptr<cloud::AppConnectivityService> connectivity =
        std::make_shared<cloud::AppConnectivityService>(network, aggregator);
    std::unique_ptr<HomePageFixture> page;
};

TEST_F(HomePageSync, OnlineArrivalsSynchroniseUntilOneRunSucceeds) {
    AddRecent({}, "<kyx/>");
    network->Set(cloud::NetworkAccess::None, 0);
    CraftingMachineHomePageViewModel* vm = page->OpenHome();
    page->harness->Settle();
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_FALSE(vm->HasSynchronizedVault());

    // Online again, while another run holds the vault: this page's run is refused and counts as failed.
    network->Set(cloud::NetworkAccess::Internet, 1);
    auto held = StartHeld();
    Arrive();
    QTest::qWait(200);
    EXPECT_FALSE(vm->HasSynchronizedVault());
    server->ReleaseHeld(cloudtest::Service::Vault);
    WaitForRunEnd();
    ASSERT_TRUE(*held);

    // The next arrival runs once more and succeeds; later arrivals leave the vault alone.
    const QString second = AddRecent({}, "<kyx/>");
    Arrive();
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->HasSynchronizedVault(); }, 10000));
    EXPECT_FALSE(QFile::exists(Document(second)));
    const std::size_t uploads = Uploads();
    AddRecent({}, "<kyx/>");
    Arrive();
    page->harness->Settle();
    QTest::qWait(300);
    EXPECT_EQ(Uploads(), uploads);
}

// --- Designs pushed through the hub -------------------------------------------

class HomePageDesigns : public PushReceiverTest {
protected:
    void SetUp() override {
        PushReceiverTest::SetUp();
        if (IsSkipped())
            return;
        page = std::make_unique<HomePageFixture>(QSize(1280, 800), [this](shell::ServiceRegistry& r, const QString&) {
            r.addInstance<cloud::ILarkspurMessageReceiver>(receiver);
        });
    }
    void TearDown() override {
        page.reset();
        receiver.reset();
        PushReceiverTest::TearDown();
    }
    void Push(const QString& filename) {
        PushReceiverTest::Push(filename, QByteArray::fromStdString(push_support::Kyx(1)).toBase64());
    }
    bool WaitUntilRegistered() {
        return QTest::qWaitFor([&] { return RegisteredWithHub() && receiver->ObserverCount() > 0; }, 8000);
    }

    std::unique_ptr<HomePageFixture> page;
};

TEST_F(HomePageDesigns, ArrivalsHookUnlessToldNotTo) {
    struct Case {
        const char* what;
        shell::NavigationParameters parameters;
        bool hooked;
    };
    const Case cases[] = {
        {"plain arrival", {}, true},
        {"the opener's flag", {{"DontHookLarkspurMessagesInCraftingMachineHome", true}}, false},
        {"the list naming the home page", {{"DontHookForLarkspurMessages", QStringList{kHomePage}}}, false},
        {"the list naming another page", {{"DontHookForLarkspurMessages", QStringList{kEditor}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CraftingMachineHomePageViewModel* vm = page->OpenHome(c.parameters);
        EXPECT_EQ(vm->IsHookedForDesigns(), c.hooked);
        EXPECT_EQ(receiver->ObserverCount(), c.hooked ? 1 : 0);
        // Leaving unhooks.
        ASSERT_TRUE(page->harness->Navigate(QStringLiteral("SettingsPage")).Success);
        EXPECT_FALSE(vm->IsHookedForDesigns());
        EXPECT_EQ(receiver->ObserverCount(), 0);
    }
}

TEST_F(HomePageDesigns, APushedDesignOpensInTheEditorOnceAccepted) {
    CraftingMachineHomePageViewModel* vm = page->OpenHome();
    ASSERT_TRUE(vm->IsHookedForDesigns());
    ASSERT_TRUE(WaitUntilRegistered());
    Push(QStringLiteral("Kite"));
    page->alertShot = QStringLiteral("home-08-pushed-design");
    const QStringList alerts = page->Alerts(10000, {"alertAccept"});
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.front().contains("Kite")) << alerts.front().toStdString();
    ASSERT_TRUE(page->WaitForPage(kEditor));
    const auto doc = page->editorPage->lastParameters.Value("CraftingDocument")
                         .value<std::shared_ptr<document::ICraftingDocument>>();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->RootElement()->Children().size(), 1u);
}


} // namespace
