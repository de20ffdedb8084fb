// The stand-alone Wi-Fi set-up wizard in a real offscreen window, opened by
// its name and walked with clicks and keys: the application's row over
// NetworkManager's stand-in and a simulated cutter on 127.9.187.100-199 that
// moves to its home address after the hand-over.
#include "NewConnectionTestSupport.h"
#include "NewConnectionWifiSupport.h"

#include "ProbeViewModel.h"
#include "pages/wifiwizard/WifiConnectionViewModel.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace newconnectiontest;
using pages::WifiConnectionViewModel;
using WPage = WifiConnectionViewModel::WIFIConnectionPage;
using shell::ServiceRegistry;

namespace {

const auto PageBlock = WizardLoopback;

class WifiWizardPage : public ::testing::Test {
protected:
    void Open(QSize size, const QString& accessPoint) {
        harness.reset();
        harness = std::make_unique<QuickHarness>(
            CutterPagesTable(log, help),
            [this, accessPoint](ServiceRegistry& r, const QString&) {
                cutter::DiscoverySettings settings = AccessPointAt(accessPoint);
                settings.scanProbeTimeoutInMs = 500;
                r.addInstance<cutter::ReachableDevices>(std::make_shared<cutter::ReachableDevices>(platform, settings));
                r.addInstance<cutter::IWifiConnector>(wifi.Connector());
                r.addInstance<shell::ClickHandler>(clicks);
            },
            size);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("WifiConnectionWizardPage")).Success);
        vm = harness->Find(QStringLiteral("wizardCard"))->parentItem()->property("vm").value<WifiConnectionViewModel*>();
        ASSERT_NE(vm, nullptr);
        harness->Settle();
    }
    QQuickItem* Find(const QString& name) { return harness->Find(name); }
    QQuickItem* In(int step, const QString& name) { return harness->Find(name, Find(QStringLiteral("step%1").arg(step))); }
    // Clicks and waits until `page` shows, answering alerts.
    void Go(QQuickItem* button, WPage page) {
        ASSERT_NE(button, nullptr);
        now += 1000;
        harness->Click(button);
        ASSERT_TRUE(WaitAnswering(*harness, [&] { return vm->VisiblePage() == page && !vm->IsChangingPage(); }, &shown,
                                  {QStringLiteral("alertCancel")}))
            << int(page) << shown.join(QLatin1Char(10)).toStdString();
        harness->Settle();
    }
    void Next(WPage page) { Go(In(int(page) - 1, QStringLiteral("step%1Right").arg(int(page) - 1)), page); }
    void TypeInto(QQuickItem* entry, const QString& text) {
        now += 1000;
        harness->Click(entry);
        harness->Type(text);
        harness->Settle();
    }
    void Shots(int step, QSize size) {
        EXPECT_EQ(Find("wizardCard")->width(), 500);
        for (int other = 0; other < 7; ++other)
            EXPECT_EQ(Find(QStringLiteral("step%1").arg(other))->isVisible(), other == step) << other;
        for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            harness->Screenshot(QStringLiteral("wifiwizard-step%1-%2-%3x%4")
                                    .arg(step)
                                    .arg(theme == shell::AppTheme::Dark ? "dark" : "light")
                                    .arg(size.width())
                                    .arg(size.height()));
        }
        harness->SetTheme(shell::AppTheme::Light);
    }

    WifiStandIn wifi;
    QStringList log, shown;
    testpages::ProbeViewModel* help = nullptr;
    std::shared_ptr<WirelessPlatform> platform = [] {
        auto p = std::make_shared<WirelessPlatform>();
        p->addresses = {PageBlock(200)};
        return p;
    }();
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    std::unique_ptr<QuickHarness> harness;
    WifiConnectionViewModel* vm = nullptr;
};

} // namespace

TEST_F(WifiWizardPage, TheWholeRoadWithClicksAndKeysPutsTheCutterOnTheHomeNetwork) {
    ASSERT_TRUE(wifi.running);
    const QString home = wifi.Network(QStringLiteral("Home"), 5180);
    int n = 100;
    for (QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(size.width());
        ++n;
        // At its access point until the hand-over, then at its home address.
        testing_support::SimulatedCutter cutter(PageBlock(n), "aa:bb:cc:dd:a1:b2", "PGDIYA");
        const auto tables = cutter::KeyAgreementTables::Default();
        cutter.engine.wifi().moduli = tables.TAB_p;
        cutter.engine.wifi().bases = tables.TAB_g;
        const QString atHome = PageBlock(n + 50);
        cutter.frontEnd.leaveForHomeAfterSetWifi(QHostAddress(atHome));
        Open(size, cutter.address);
        Shots(0, size);
        Next(WPage::ConnectMachineWifi);
        EXPECT_EQ(In(1, "passphraseText")->property("text").toString(), "Enter 90817253 as the password");
        Shots(1, size);
        Next(WPage::EnterMachineAddress);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->EnterMachineAddressText() == cutter.address; }, 5000));
        harness->Settle();
        EXPECT_EQ(In(2, "MachineIP")->property("text").toString(), cutter.address);
        // The address box has the keys without a click: another address is typed at once.
        QWindow* window = &harness->Window();
        QTest::keySequence(window, QKeySequence::SelectAll);
        harness->Type(QStringLiteral("127"));
        EXPECT_EQ(vm->EnterMachineAddressText(), "127");
        QTest::keySequence(window, QKeySequence::SelectAll);
        harness->Type(cutter.address);
        harness->Settle();
        EXPECT_EQ(vm->EnterMachineAddressText(), cutter.address);
        Shots(2, size);
        Next(WPage::EnterNetworkInfo);

        // The network's name typed at once (its box has the keys) and the password
        // after a click; Hidden masks the password and unchecks on a tap.
        harness->Type(QStringLiteral("Home"));
        TypeInto(In(3, "passwordEntry"), "secret");
        EXPECT_EQ(vm->EnterSSIDText(), "Home");
        EXPECT_EQ(In(3, "passwordEntry")->property("echoMode").toInt(), 2);
        EXPECT_FALSE(In(3, "scanButton")->isEnabled());
        now += 1000;
        harness->Click(In(3, "hiddenCheck"));
        harness->Settle();
        EXPECT_FALSE(vm->NetworkPasswordIsHidden());
        EXPECT_EQ(In(3, "passwordEntry")->property("echoMode").toInt(), 0);
        // Auto makes the Host IP entry read-only and greyed.
        now += 1000;
        harness->Click(In(3, "autoButton"));
        harness->Settle();
        QQuickItem* hostIp = In(3, "hostIpEntry");
        EXPECT_EQ(hostIp->property("text").toString(), "0");
        EXPECT_TRUE(hostIp->property("readOnly").toBool());
        EXPECT_FALSE(hostIp->isEnabled());
        Shots(3, size);
        Next(WPage::ReconnectNetwork);
        ASSERT_EQ(cutter.engine.wifi().credentials().size(), 1u);
        EXPECT_EQ(cutter.engine.wifi().credentials()[0].addressSection, "0");
        Shots(4, size);

        // The user rejoins the home network; the subnet search finds the cutter there.
        wifi.Join(home, QStringLiteral("Home"));
        bool restedWhileScanning = false;
        QObject::connect(vm, &WifiConnectionViewModel::ReconnectIsScanningChanged, vm, [&] {
            if (!vm->ReconnectIsScanning())
                return;
            QQuickItem* busy = In(4, "reconnectBusy");
            restedWhileScanning = busy->isVisible() && busy->width() == 40 && busy->height() == 40 &&
                !In(4, "step4Left")->isEnabled() && !In(4, "step4Right")->isEnabled();
        });
        Next(WPage::EnterFinalMachineAddress);
        EXPECT_TRUE(restedWhileScanning);
        EXPECT_EQ(vm->FinalMachineIPAddress(), atHome);
        Shots(5, size);
        Next(WPage::ConnectionSuccessful);
        Shots(6, size);
        now += 1000;
        harness->Click(In(6, "step6Right"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Find("wizardCard"); }, 3000)) << "Done closes the wizard";
        EXPECT_EQ(harness->Registry().resolve<core::IPreferences>()->Get(QStringLiteral("FinalMachineIPAddress"), QString()),
                  atHome);
        wifi.Join(wifi.Network(QStringLiteral("Elsewhere"), 5180), QStringLiteral("Elsewhere"));
    }
}

TEST_F(WifiWizardPage, CancelOnTheFirstStepClosesTheWizard) {
    ASSERT_TRUE(wifi.running);
    Open({1280, 800}, PageBlock(199));
    harness->Click(In(0, "step0Left"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Find("wizardCard"); }, 3000));
    EXPECT_TRUE(shown.isEmpty());
}
