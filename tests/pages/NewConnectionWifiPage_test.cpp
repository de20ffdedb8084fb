// The add-a-cutter wizard's Wi-Fi steps in a real offscreen window, reached by
// their road from the start step with clicks and keys: the application's own
// row and services over NetworkManager's stand-in, simulated cutters on
// 127.9.184.100-199 and the real machines service.
#include "NewConnectionTestSupport.h"
#include "NewConnectionWifiSupport.h"

#include "ProbeViewModel.h"
#include "pages/newconnection/SSIDEntry.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/FontIcons.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace newconnectiontest;
using pages::NewConnectionViewModel;
using shell::ServiceRegistry;

namespace {

const QString kIgnore = QStringLiteral("alertCancel");

class NewConnectionWifiPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wifi.running) << "NetworkManager stand-in did not start";
        homePoint = wifi.Network(QStringLiteral("Home"));
        wifi.Network(QStringLiteral("Neighbour"), 2412);
        wifi.Join(homePoint, QStringLiteral("Home"));
    }
    void Open(QSize size = {1280, 800}) {
        harness.reset();
        harness = std::make_unique<QuickHarness>(
            CutterPagesTable(log, help),
            [this](ServiceRegistry& r, const QString&) {
                r.addSingleton<cutter::ICraftingMachinesService>([](ServiceRegistry& s) {
                    return std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(), nullptr);
                });
                r.addInstance<cutter::IZeroconf>(zeroconf);
                r.addInstance<cutter::ReachableDevices>(
                    std::make_shared<cutter::ReachableDevices>(platform, AccessPointAt(WifiLoopback(accessPoint))));
                r.addInstance<shell::EventAggregator>(std::make_shared<shell::EventAggregator>());
                r.addInstance<shell::ClickHandler>(clicks);
                r.addInstance<cutter::IWifiConnector>(wifi.Connector());
                r.addInstance<cutter::IPermissionService>(permissions);
            },
            size);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("NewConnection")).Success);
        vm = harness->Find(QStringLiteral("mainGrid"))->parentItem()->property("vm").value<NewConnectionViewModel*>();
        ASSERT_NE(vm, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->VisiblePage() == Page::WifiStart; }, 5000));
        harness->Settle();
    }
    QQuickItem* Find(const QString& name) { return harness->Find(name); }
    bool Shown(const QString& name) {
        QQuickItem* item = Find(name);
        return item && item->isVisible();
    }
    // Clicks and waits until `page` shows, answering alerts in turn.
    void Go(const QString& button, Page page, QStringList answers = {}) {
        QQuickItem* item = Find(button);
        ASSERT_NE(item, nullptr) << button.toStdString();
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << button.toStdString();
        now += 1000; // no double click
        harness->Click(item);
        ASSERT_TRUE(WaitAnswering(*harness, [&] { return vm->VisiblePage() == page && !vm->IsShowingScanningSpinner(); },
                                  &shown, answers))
            << button.toStdString() << " to " << Key(page).toStdString();
        harness->Settle();
    }
    // The road from the start to the temporary connection's reset step.
    void ToResetStep() {
        Go("continueButton", Page::WifiSetup);
        Go("noButton", Page::WifiSetUpMenu);
        Go("temporaryWifiTile", Page::ResetMachine);
    }
    void TypeInto(const QString& entry, const QString& text, QQuickItem* within = nullptr) {
        now += 1000;
        harness->Click(harness->Find(entry, within));
        harness->Type(text);
        harness->Settle();
    }
    QString Key(Page page) { return QString::fromLatin1(QMetaEnum::fromType<Page>().valueToKey(int(page))); }
    QColor Color(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }
    void Shots(const QString& what, QSize size) {
        for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            harness->Screenshot(QStringLiteral("newconnection-wifi-%1-%2-%3x%4")
                                    .arg(what, theme == shell::AppTheme::Dark ? "dark" : "light")
                                    .arg(size.width())
                                    .arg(size.height()));
        }
        harness->SetTheme(shell::AppTheme::Light);
    }
    std::vector<QQuickItem*> Rows() {
        std::vector<QQuickItem*> rows;
        QQuickItem* list = Find("networkList");
        for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (QQuickItem* frame = harness->Find("rowFrame", row))
                rows.push_back(frame);
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return rows;
    }

    static constexpr int kAccessPoint = 101;
    int accessPoint = kAccessPoint;
    WifiStandIn wifi;
    QString homePoint;
    QStringList log, shown;
    testpages::ProbeViewModel* help = nullptr;
    std::shared_ptr<ScriptedZeroconf> zeroconf = std::make_shared<ScriptedZeroconf>();
    std::shared_ptr<WirelessPlatform> platform = std::make_shared<WirelessPlatform>();
    std::shared_ptr<RecordingPermissions> permissions = [] {
        auto granted = std::make_shared<RecordingPermissions>();
        granted->location = cutter::PermissionStatus::Granted;
        return granted;
    }();
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    std::unique_ptr<QuickHarness> harness;
    NewConnectionViewModel* vm = nullptr;
};

} // namespace

TEST_F(NewConnectionWifiPage, TheSevenStepsOnTheirRoadInBothThemesAndSizes) {
    // Two access points, both ignored: no access point is chosen, so the user joins one by hand.
    wifi.Network(QStringLiteral("pavonis_0001"), 2412);
    const QString point = wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    for (QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(size.width());
        AccessPointCutter cutter(kAccessPoint, 151);
        wifi.Join(homePoint, QStringLiteral("Home"));
        Open(size);
        Go("continueButton", Page::WifiSetup);
        Go("noButton", Page::WifiSetUpMenu);
        Shots("WifiSetUpMenu", size);
        Go("machineScreenTile", Page::UseMachineScreen);
        Shots("UseMachineScreen", size);
        Go("backButton", Page::WifiSetUpMenu);
        Go("temporaryWifiTile", Page::ResetMachine);
        Shots("ResetMachine", size);
        Go("continueButton", Page::EnterSSIDAndPassword, {kIgnore, kIgnore});
        EXPECT_EQ(vm->ChosenCutterAP(), "");
        Shots("EnterSSIDAndPassword", size);
        Go("enterAnotherNetworkButton", Page::OtherWiFiNetwork);
        EXPECT_EQ(Find("ssidEntry")->property("text").toString(), "Home");
        TypeInto("passwordEntry", "secret", Find("otherPasswordField"));
        Shots("OtherWiFiNetwork", size);
        Go("continueButton", Page::ConnectMachineWiFi);
        EXPECT_EQ(Find("passwordIsLabel")->property("text").toString(), "The password is 90817253");
        Shots("ConnectMachineWiFi", size);
        wifi.Join(point, QStringLiteral("pavonis_a1b2")); // by hand
        Go("continueButton", Page::ConnectUsualWiFi);
        Shots("ConnectUsualWiFi", size);
        EXPECT_EQ(cutter.engine.wifi().credentials().size(), 1u);
        for (const char* step : {"step8", "step9", "step10", "step11", "step12", "step13", "step14"})
            EXPECT_EQ(Shown(step), QString::fromLatin1(step) == "step13") << step;
    }
    EXPECT_EQ(shown.size(), 4) << shown.join('\n').toStdString(); // the two questions, twice
}

// Each typing step has the keys when it shows: the password under the list,
// then the other network's name and (after Tab) its password, all typed with
// no click into a box.
TEST_F(NewConnectionWifiPage, TheNetworkStepsTakeKeysWithoutAClick) {
    wifi.Network(QStringLiteral("pavonis_0001"), 2412); // ignored, so the network is chosen by hand
    AccessPointCutter cutter(kAccessPoint, 152);
    Open();
    ToResetStep();
    Go("continueButton", Page::EnterSSIDAndPassword, {kIgnore, kIgnore});
    QWindow* window = &harness->Window();
    EXPECT_TRUE(harness->Find("passwordEntry", Find("passwordField"))->hasActiveFocus());
    harness->Type(QStringLiteral("secret"));
    harness->Settle();
    EXPECT_EQ(vm->WiFiPassword(), "secret");
    Go("enterAnotherNetworkButton", Page::OtherWiFiNetwork);
    EXPECT_TRUE(Find("ssidEntry")->hasActiveFocus());
    QTest::keySequence(window, QKeySequence::SelectAll);
    harness->Type(QStringLiteral("Attic"));
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keySequence(window, QKeySequence::SelectAll);
    harness->Type(QStringLiteral("loft-pass"));
    harness->Settle();
    EXPECT_EQ(vm->WiFiSSID(), "Attic");
    EXPECT_EQ(vm->WiFiPassword(), "loft-pass");
    harness->Screenshot(QStringLiteral("newconnection-wifi-other-keys"));
}

TEST_F(NewConnectionWifiPage, TilesListPasswordAndButtonsAnswerClicksAndKeys) {
    wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    permissions->location = cutter::PermissionStatus::Denied;
    permissions->afterRequest = cutter::PermissionStatus::Granted;
    Open();
    Go("continueButton", Page::WifiSetup);
    Go("noButton", Page::WifiSetUpMenu);
    // A tile answers a click on its label and one on its padding alike.
    Go("machineScreenTileLabel", Page::UseMachineScreen);
    Go("backButton", Page::WifiSetUpMenu);
    QQuickItem* tile = Find("temporaryWifiTile");
    now += 1000;
    harness->ClickAt(tile->mapToScene(QPointF(6, 6)));
    ASSERT_TRUE(WaitAnswering(*harness, [&] { return vm->VisiblePage() == Page::ResetMachine; }, &shown));
    harness->Settle();
    EXPECT_EQ(Find("reset")->width(), 400);
    EXPECT_EQ(Find("reset")->property("status").toInt(), 1) << "the picture is drawn";
    Go("continueButton", Page::EnterSSIDAndPassword);
    EXPECT_EQ(permissions->requests, 1) << "the location is asked for once";

    // The list in its 118-high frame: the current network first and selected; a click chooses another.
    EXPECT_EQ(Find("networkListFrame")->height(), 118);
    std::vector<QQuickItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(harness->Find("rowLabel", rows[0])->property("text").toString(), "Home");
    EXPECT_EQ(rows[0]->property("color").value<QColor>(), Color("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(rows[1]->property("color").value<QColor>(), Color("EmbroideryMenuButtonColor"));
    // A separator line under each row, as a list draws them.
    for (QQuickItem* row : rows) {
        QQuickItem* line = harness->Find("rowSeparator", row->parentItem());
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->height(), 1);
        EXPECT_EQ(line->mapToScene({0, 1}).y(), row->parentItem()->mapToScene({0, row->parentItem()->height()}).y());
    }
    now += 1000;
    harness->Click(rows[1]);
    harness->Settle();
    EXPECT_FALSE(vm->SSIDs()[0]->IsSelected());
    EXPECT_TRUE(vm->SSIDs()[1]->IsSelected());
    EXPECT_EQ(rows[1]->property("color").value<QColor>(), Color("EmbroideryMenuButtonIconColor"));

    // The password starts masked; the eye shows it and swaps its glyph, without taking the focus here.
    TypeInto("passwordEntry", "abc");
    QQuickItem* entry = Find("passwordEntry");
    EXPECT_EQ(vm->WiFiPassword(), "abc");
    EXPECT_EQ(entry->property("echoMode").toInt(), 2); // TextInput.Password
    EXPECT_EQ(Find("passwordEye")->property("text").toString(), QString(shell::FontIcons::Hide_pw));
    now += 1000;
    harness->Click(Find("passwordEye"));
    harness->Settle();
    EXPECT_EQ(entry->property("echoMode").toInt(), 0);
    EXPECT_EQ(Find("passwordEye")->property("text").toString(), QString(shell::FontIcons::Show_pw));
    // Return trims a trailing line break and stays.
    vm->SetWiFiPassword(QStringLiteral("abc\n"));
    harness->Click(entry);
    QTest::keyClick(&harness->Window(), Qt::Key_Return);
    harness->Settle();
    EXPECT_EQ(vm->WiFiPassword(), "abc");
    EXPECT_EQ(vm->VisiblePage(), Page::EnterSSIDAndPassword);
    harness->Screenshot(QStringLiteral("newconnection-wifi-network-chosen"));

    // The other network's step: the same password and masking; its eye gives the entry the focus.
    Go("enterAnotherNetworkButton", Page::OtherWiFiNetwork);
    QQuickItem* other = harness->Find("passwordEntry", Find("otherPasswordField"));
    EXPECT_EQ(other->property("text").toString(), "abc");
    EXPECT_EQ(other->property("echoMode").toInt(), 0);
    QQuickItem* otherEye = harness->Find("passwordEye", Find("otherPasswordField"));
    now += 1000;
    harness->Click(otherEye);
    harness->Settle();
    EXPECT_TRUE(other->hasActiveFocus());
    EXPECT_EQ(other->property("echoMode").toInt(), 2);
    EXPECT_TRUE(Find("searchForNetworksButton")->isEnabled()) << "the permission was granted";
    Go("searchForNetworksButton", Page::EnterSSIDAndPassword);
    EXPECT_EQ(vm->PreviousPage(), Page::OtherWiFiNetwork);

    // Back is offered but disabled where the user cannot go back.
    vm->ShowPage(Page::ConnectUsualWiFi);
    harness->Settle();
    EXPECT_TRUE(Shown("backButton"));
    EXPECT_FALSE(Find("backButton")->isEnabled());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(NewConnectionWifiPage, SearchForNetworksWaitsForThePermissionAndHelpNamesEachControl) {
    permissions->location = cutter::PermissionStatus::Denied;
    Open();
    ToResetStep();
    // Refused: the error, and the step stays.
    Go("continueButton", Page::ResetMachine);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(Tr(*harness, "dialog_error_title"))) << shown[0].toStdString();
    EXPECT_FALSE(vm->CanSearchForSSIDNetworks());

    struct Row {
        const char* control;
        const char* topic;
    };
    const Row rows[] = {
        {"temporaryWifiTile", "helpid_new_connection_button_temporary_wifi_connection"},
        {"machineScreenTile", "helpid_new_connection_button_pavonis_machine_screen"},
        {"continueButton", "helpid_new_connection_button_continue_reset_machine"},
        {"enterAnotherNetworkButton", "helpid_new_connection_button_enter_other_newtwork"},
        {"searchForNetworksButton", "helpid_new_connection_other_networks_button_search_newtworks"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        const QString control = QString::fromLatin1(row.control);
        // The steps holding each control, shown by their road's steps.
        const Page page = control.endsWith("Tile")          ? Page::WifiSetUpMenu
                          : control == "continueButton"       ? Page::ResetMachine
                          : control == "enterAnotherNetworkButton" ? Page::EnterSSIDAndPassword
                                                                   : Page::OtherWiFiNetwork;
        vm->ShowPage(page);
        harness->Settle();
        if (page == Page::OtherWiFiNetwork) {
            EXPECT_FALSE(Find(control)->isEnabled());
        }
        now += 2000;
        harness->Click(Find("helpIcon"));
        ASSERT_TRUE(vm->IsInHelpMode());
        now += 2000;
        harness->Click(Find(control));
        ASSERT_TRUE(QTest::qWaitFor([&] { return help != nullptr; }, 3000));
        EXPECT_EQ(help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey")), row.topic);
        EXPECT_EQ(vm->VisiblePage(), page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsInHelpMode(); }, 3000));
        bool back = false;
        harness->Navigation().GoBackAsync().then([&](shell::NavigationResult r) { back = r.Success; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 3000));
        help = nullptr;
    }
}

TEST_F(NewConnectionWifiPage, TheAutomaticRoadSavesTheCutterItHandedTheNetworkTo) {
    wifi.Network(QStringLiteral("pavonis_a1b2"), 2412);
    accessPoint = kAccessPoint + 1;
    AccessPointCutter cutter(accessPoint, 152);
    zeroconf->hosts = {{cutter.home, "Kestrel-A1B2"}};
    Open();
    ToResetStep();
    Go("continueButton", Page::EnterSSIDAndPassword);
    EXPECT_EQ(vm->ChosenCutterAP(), "pavonis_a1b2");
    std::vector<QQuickItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    now += 1000;
    harness->Click(rows[1]); // Neighbour
    TypeInto("passwordEntry", "secret pass");
    int veiled = 0;
    QObject::connect(vm, &NewConnectionViewModel::IsShowingScanningSpinnerChanged, vm, [&] {
        harness->Settle();
        veiled += vm->IsShowingScanningSpinner() && Find("spinnerFrame")->isVisible() ? 1 : 0;
    });
    Go("continueButton", Page::SaveMachine);
    EXPECT_GE(veiled, 1) << "the veil covers the wizard while it works";
    ASSERT_EQ(cutter.engine.wifi().credentials().size(), 1u);
    EXPECT_EQ(cutter.engine.wifi().credentials()[0].ssid, "Neighbour");
    EXPECT_EQ(cutter.engine.wifi().credentials()[0].password, "secret pass");
    EXPECT_EQ(Find("machineNameEntry")->property("text").toString(), "pavonis_a1b2");
    harness->Screenshot(QStringLiteral("newconnection-wifi-saved"));
    now += 1000;
    harness->Click(Find("finishButton"));
    const auto machines = harness->Registry().resolve<cutter::ICraftingMachinesService>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !machines->Machines().empty() && !Find("mainGrid"); }, 5000));
    EXPECT_TRUE(log.last().startsWith("Opener OnNavigatedTo")) << log.join('\n').toStdString();
    const auto saved = machines->Machines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0]->IsDefault());
    EXPECT_EQ(saved[0]->AccessPointName(), "pavonis_a1b2");
    EXPECT_EQ(saved[0]->LastKnownIPAddress(), cutter.home);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}
