// The add-a-cutter wizard's page in a real offscreen window: the application's
// own row over the real machines service, simulated cutters on 127.9.83.n and
// a scripted resolver over them; the advice popup.
#include "EditorPageFixture.h"
#include "NewConnectionTestSupport.h"
#include "UsbBridgeEnvironment.h"

#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace newconnectiontest;
using pages::NewConnectionViewModel;
using shell::ServiceRegistry;

namespace {

// This file's own block, beside the view-model tests' 83.
constexpr int kGroup = 84;

class NewConnectionPage : public ::testing::Test {
protected:
    void Open(QSize size = {1280, 800}) {
        harness = std::make_unique<QuickHarness>(
            CutterPagesTable(log, help),
            [this](ServiceRegistry& r, const QString&) { RegisterCutterServices(r, zeroconf, clicks); }, size);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("NewConnection")).Success);
        QQuickItem* grid = harness->Find(QStringLiteral("mainGrid"));
        ASSERT_NE(grid, nullptr);
        vm = grid->parentItem()->property("vm").value<NewConnectionViewModel*>();
        ASSERT_NE(vm, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->VisiblePage() != Page::Unknown; }, 5000));
        harness->Settle();
    }
    QQuickItem* Find(const QString& name) { return harness->Find(name); }
    bool Shown(const QString& name) {
        QQuickItem* item = Find(name);
        return item && item->isVisible();
    }
    void Show(Page page) {
        vm->ShowPage(page);
        harness->Settle();
    }
    // Clicks and waits for the wizard to settle, answering alerts.
    void Click(const QString& name) {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        harness->Click(item);
        harness->Settle();
    }
    bool WaitFor(const std::function<bool()>& done) { return WaitAnswering(*harness, done, &shown); }
    QString Key(Page page) { return QString::fromLatin1(QMetaEnum::fromType<Page>().valueToKey(int(page))); }
    QColor Color(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }

    QStringList log, shown;
    testpages::ProbeViewModel* help = nullptr;
    std::shared_ptr<ScriptedZeroconf> zeroconf = std::make_shared<ScriptedZeroconf>();
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    std::unique_ptr<QuickHarness> harness;
    NewConnectionViewModel* vm = nullptr;
};

const Page kFilled[] = {Page::DesktopStart,    Page::WifiStart,      Page::WifiSetup,       Page::PlugInUSBCable,
                        Page::ScanUnsuccesful, Page::ScanSuccessful, Page::EnterIPManually, Page::SaveMachine};

} // namespace

TEST_F(NewConnectionPage, EachStepShowsExactlyItsViewInBothThemesAndSizes) {
    Cutter a(1, "AA:BB:CC:DD:A1:B2", "PGDIYA", kGroup), b(2, "AA:BB:CC:DD:C3:D4", "PGDIYA", kGroup);
    zeroconf->hosts = {{a.address, "Kestrel-A1B2"}, {b.address, "Kestrel-C3D4"}};
    for (QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        Open(size);
        EXPECT_EQ(vm->VisiblePage(), Page::WifiStart) << "no USB bridge: the Wi-Fi road";
        vm->ShowPage(Page::WifiSetup);
        ASSERT_TRUE(RunAnswering(*harness, vm->OnWifiSetupScanForMachines(), &shown));
        vm->SetSaveMachineName(QStringLiteral("pavonis_a1b2"));
        for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            for (Page page : kFilled) {
                SCOPED_TRACE(Key(page).toStdString());
                Show(page);
                for (Page other : kFilled)
                    EXPECT_EQ(Shown(QStringLiteral("step%1").arg(int(other))), other == page) << Key(other).toStdString();
                const QImage shot = harness->Screenshot(QStringLiteral("newconnection-%1-%2-%3x%4")
                                                            .arg(Key(page), theme == shell::AppTheme::Dark ? "dark" : "light")
                                                            .arg(size.width())
                                                            .arg(size.height()));
                if (page == Page::ScanUnsuccesful) {
                    // The message is centred over the centred answers below it.
                    QQuickItem* message = Find("scanUnsuccessfulMessage");
                    const QRect area = message->mapRectToScene(message->boundingRect()).toRect();
                    const QColor back = shot.pixelColor(area.left(), area.top());
                    int first = area.right(), last = area.left();
                    for (int y = area.top(); y <= area.bottom(); ++y)
                        for (int x = area.left(); x <= area.right(); ++x)
                            if (shot.pixelColor(x, y) != back) {
                                first = std::min(first, x);
                                last = std::max(last, x);
                            }
                    EXPECT_LE(std::abs((first + last) / 2 - area.center().x()), 3) << first << ".." << last;
                }
            }
            Show(Page::Unknown);
            for (Page other : kFilled)
                EXPECT_FALSE(Shown(QStringLiteral("step%1").arg(int(other))));
            EXPECT_TRUE(Shown("pageTitle"));
        }
        harness->SetTheme(shell::AppTheme::Light);
        harness.reset();
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// The first pages read as the user must read them (screenshots newconnection-texts-*).
TEST_F(NewConnectionPage, TheFirstPagesShowTheirOwnWords) {
    const QString buttonsOfAScan[] = {"Try searching again", "Set up Wi-Fi on my machine", "Enter the IP address manually"};
    const std::pair<Page, QStringList> rows[] = {
        {Page::DesktopStart,
         {"Select connection method",
          "Which method would you like to use to set up the Wi-Fi connection with your Pavonis machine?", "USB Cable",
          "Wi-Fi"}},
        {Page::WifiStart, {"Power on your machine", "Please make sure your Pavonis machine is powered on."}},
        {Page::PlugInUSBCable,
         {"Connect the USB cable", "Connect the USB cable from your Pavonis machine to this computer, and make sure "
                                   "your Pavonis machine is powered on."}},
        {Page::WifiSetup,
         {"Is the machine on your network?", "Is your Pavonis machine already connected to your Wi-Fi network?", "Yes",
          "No", "Don't Know"}},
        {Page::ScanSuccessful,
         QStringList{"The following Pavonis machines have been found, please select the machine you wish to connect "
                     "to. If your machine is not listed, you may try searching again, or set up via the temporary Wi-Fi "
                     "on your Pavonis machine."} +
             QStringList(std::begin(buttonsOfAScan), std::end(buttonsOfAScan))},
        {Page::ScanUnsuccesful,
         QStringList{"An existing Wi-Fi connection for your Pavonis machine has not been found. Try searching again, "
                     "or set up a Wi-Fi connection for your machine."} +
             QStringList(std::begin(buttonsOfAScan), std::end(buttonsOfAScan))},
        {Page::EnterIPManually, {"If you know the IP address of your machine, please enter it manually."}},
    };
    Open();
    std::function<void(QQuickItem*, QStringList&)> collect = [&](QQuickItem* item, QStringList& texts) {
        if (!item->isVisible())
            return;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            texts << text.toString();
        for (QQuickItem* child : item->childItems())
            collect(child, texts);
    };
    for (const auto& [page, expected] : rows) {
        SCOPED_TRACE(Key(page).toStdString());
        Show(page);
        QQuickItem* step = Find(QStringLiteral("step%1").arg(int(page)));
        ASSERT_NE(step, nullptr);
        QStringList texts;
        collect(step, texts);
        for (const QString& text : expected)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << "\nshown: " << texts.join(" | ").toStdString();
        harness->Screenshot(QStringLiteral("newconnection-texts-%1").arg(Key(page)));
    }
}

TEST_F(NewConnectionPage, AnEmptySearchSaysWhetherItCouldSearchAtAll) {
    struct Case {
        cutter::ZeroconfStatus status;
        const char* text;
    };
    // Each search decides anew: a daemon started later turns the text back.
    const Case cases[] = {
        {cutter::ZeroconfStatus::failed, "The network search cannot run on this computer because its mDNS service is not "
                                         "running. Enter your machine's IP address manually."},
        {cutter::ZeroconfStatus::ok, "An existing Wi-Fi connection for your Pavonis machine has not been found. Try "
                                     "searching again, or set up a Wi-Fi connection for your machine."},
        {cutter::ZeroconfStatus::failed, "The network search cannot run on this computer because its mDNS service is not "
                                         "running. Enter your machine's IP address manually."},
    };
    Open();
    for (const Case& c : cases) {
        zeroconf->status = c.status;
        Show(Page::WifiSetup);
        ASSERT_TRUE(RunAnswering(*harness, vm->OnWifiSetupScanForMachines(), &shown));
        harness->Settle();
        ASSERT_EQ(vm->VisiblePage(), Page::ScanUnsuccesful);
        EXPECT_EQ(Find("scanUnsuccessfulMessage")->property("text").toString(), c.text);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(NewConnectionPage, TheBarIsPackedFromTheRightAndBackShowsItCannotBePressed) {
    Open();
    QQuickItem* bar = Find("okCancelGrid");
    auto right = [&](const char* name) {
        QQuickItem* item = Find(name);
        return item->mapToItem(bar, QPointF(item->width(), 0)).x();
    };
    auto left = [&](const char* name) { return Find(name)->mapToItem(bar, QPointF(0, 0)).x(); };

    Show(Page::EnterIPManually);
    EXPECT_TRUE(Shown("backButton") && Shown("cancelButton") && Shown("continueButton"));
    EXPECT_FALSE(Shown("finishButton"));
    EXPECT_EQ(right("continueButton"), bar->width());
    EXPECT_EQ(left("continueButton") - right("cancelButton"), 16);
    EXPECT_EQ(left("cancelButton") - right("backButton"), 16);
    const QPointF barRight = bar->mapToScene(QPointF(bar->width(), bar->height()));
    EXPECT_EQ(harness->Window().contentItem()->width() - barRight.x(), 8 + 24) << "frame padding and bar margin";
    EXPECT_EQ(Find("backButton")->width(), 132);
    EXPECT_EQ(Find("backButton")->height(), 44);
    EXPECT_TRUE(Find("backButton")->isEnabled());
    EXPECT_EQ(Find("backButton")->property("borderColor").value<QColor>(), Color("PanelButtonBorder")) << "its class's own";

    Show(Page::DesktopStart);
    QQuickItem* back = Find("backButton");
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(Shown("continueButton"));
    EXPECT_EQ(right("cancelButton"), bar->width());
    EXPECT_EQ(back->property("backgroundColor").value<QColor>(), Color("PanelButtonInactiveBackground"));
    EXPECT_EQ(back->property("borderColor").value<QColor>(), Color("PanelButtonInactiveBorder"));
    EXPECT_EQ(back->property("textColor").value<QColor>(), Color("PanelButtonInactiveText"));

    Show(Page::SaveMachine);
    EXPECT_TRUE(Shown("finishButton"));
    EXPECT_FALSE(Shown("backButton") || Shown("cancelButton") || Shown("continueButton"));
    EXPECT_EQ(right("finishButton"), bar->width());
}

TEST_F(NewConnectionPage, TheVeilDisablesEverythingInsideWhileBusy) {
    Open();
    Show(Page::WifiSetup);
    EXPECT_FALSE(Shown("spinnerFrame"));
    auto busy = vm->MakeBusyScope();
    harness->Settle();
    EXPECT_TRUE(Shown("spinnerFrame"));
    EXPECT_TRUE(Find("spinner")->property("running").toBool());
    for (const char* name : {"wizardFrame", "yesButton", "noButton", "dontKnowButton", "backButton", "cancelButton",
                             "helpIcon"})
        EXPECT_FALSE(Find(name)->isEnabled()) << name;
    QTest::qWait(400); // the spinner fades in
    harness->Screenshot(QStringLiteral("newconnection-veil"));
    const Page before = vm->VisiblePage();
    Click("noButton");
    Click("helpIcon");
    EXPECT_EQ(vm->VisiblePage(), before);
    EXPECT_FALSE(vm->IsInHelpMode());
    busy.reset();
    harness->Settle();
    EXPECT_FALSE(Shown("spinnerFrame"));
    EXPECT_TRUE(Find("yesButton")->isEnabled() && Find("backButton")->isEnabled());
}

TEST_F(NewConnectionPage, HelpModeShowsTheTopicsOfTheTitleAndOfContinue) {
    Open();
    struct Row {
        Page page;
        const char* tapped;
        const char* topic;
    };
    const Row rows[] = {
        {Page::WifiStart, "pageTitle", "helpid_new_connection_header_setup_connection"},
        {Page::WifiStart, "continueButton", "helpid_new_connection_button_continue_to_wifisetup"},
        {Page::EnterIPManually, "continueButton", "helpid_new_connection_button_continue_save_manual_ip"},
        {Page::EnterIPManually, "ipPart2", "helpid_new_connection_enterry_ip_part2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tapped);
        Show(row.page);
        Click("helpIcon");
        ASSERT_TRUE(vm->IsInHelpMode());
        EXPECT_EQ(Find("helpButton")->property("color").value<QColor>(), Color("EmbroideryMenuButtonIconColor"));
        now += 2000;
        Click(row.tapped);
        ASSERT_TRUE(QTest::qWaitFor([&] { return help != nullptr; }, 3000));
        EXPECT_EQ(help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey")), row.topic);
        EXPECT_EQ(vm->VisiblePage(), row.page) << "help taps do not act";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsInHelpMode(); }, 3000));
        bool back = false;
        harness->Navigation().GoBackAsync().then([&](shell::NavigationResult r) { back = r.Success; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 3000));
        help = nullptr;
        now += 2000;
    }
}

TEST_F(NewConnectionPage, FoundMachinesAreRowsThatShowTheirSelectionAndPickOnATap) {
    Cutter a(1, "AA:BB:CC:DD:A1:B2", "PGDIYA", kGroup), b(2, "AA:BB:CC:DD:C3:D4", "PGDIYA", kGroup);
    zeroconf->hosts = {{a.address, "Kestrel-A1B2"}, {b.address, "Kestrel-C3D4"}};
    Open();
    Show(Page::WifiSetup);
    Click("yesButton");
    ASSERT_TRUE(WaitFor([&] { return vm->VisiblePage() == Page::ScanSuccessful; }));
    harness->Settle();
    QQuickItem* list = Find("machineList");
    ASSERT_EQ(list->property("count").toInt(), 2);
    QList<QQuickItem*> frames, labels;
    for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (QQuickItem* frame = harness->Find("rowFrame", row)) {
            frames << frame;
            labels << harness->Find("rowLabel", row);
        }
    }
    ASSERT_EQ(frames.size(), 2);
    std::sort(labels.begin(), labels.end(), [](QQuickItem* x, QQuickItem* y) { return x->mapToScene({}).y() < y->mapToScene({}).y(); });
    EXPECT_EQ(labels[0]->property("text").toString(), "pavonis_a1b2");
    EXPECT_EQ(labels[1]->property("text").toString(), "pavonis_c3d4");
    EXPECT_EQ(labels[0]->parentItem()->height(), 36);
    EXPECT_EQ(labels[0]->parentItem()->property("color").value<QColor>(), Color("EmbroideryMenuButtonColor"));

    vm->MachineNameItems()[0]->SetIsSelected(true);
    harness->Settle();
    EXPECT_EQ(labels[0]->parentItem()->property("color").value<QColor>(), Color("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(labels[0]->property("color").value<QColor>(), Color("EmbroideryMenuButtonActiveIconColor"));
    EXPECT_EQ(labels[0]->parentItem()->property("border").value<QObject*>()->property("color").value<QColor>(),
              Color("DividerColor"));
    harness->Screenshot(QStringLiteral("newconnection-rows-selected"));
    vm->MachineNameItems()[0]->SetIsSelected(false);

    harness->Click(labels[1]);
    ASSERT_TRUE(WaitFor([&] { return vm->VisiblePage() == Page::SaveMachine; }));
    harness->Settle();
    EXPECT_EQ(Find("machineNameEntry")->property("text").toString(), "pavonis_c3d4");
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// Each of the four address fields draws one border: its own, none of its entry's.
TEST_F(NewConnectionPage, EachAddressFieldDrawsOneBorder) {
    Open();
    Show(Page::EnterIPManually);
    harness->Settle();
    const std::function<int(QQuickItem*)> borders = [&](QQuickItem* item) {
        int drawn = 0;
        if (auto* pen = item->property("border").value<QObject*>(); pen && item->isVisible()) {
            const QColor colour = pen->property("color").value<QColor>();
            drawn += pen->property("width").toDouble() > 0 && colour.alpha() > 0;
        }
        for (QQuickItem* child : item->childItems())
            drawn += borders(child);
        return drawn;
    };
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* field = Find(QStringLiteral("ipPart%1").arg(i));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(borders(field), 1);
        EXPECT_EQ(field->property("border").value<QObject*>()->property("color").value<QColor>(),
                  shell::AppColors::GetColor(QStringLiteral("PanelButtonBorder")));
    }
    harness->Screenshot(QStringLiteral("newconnection-address-one-border"));
}

TEST_F(NewConnectionPage, AddressEntriesTakeThreeCharactersAndDropRefusedText) {
    Open();
    Show(Page::EnterIPManually);
    QQuickItem* first = Find("ipPart1Entry");
    EXPECT_EQ(first->property("placeholderText").toString(), "XXX");
    EXPECT_EQ(first->property("maximumLength").toInt(), 3);
    harness->Click(first);
    harness->Type(QStringLiteral("a"));
    harness->Settle();
    EXPECT_EQ(first->property("text").toString(), "");
    harness->Type(QStringLiteral("12a45"));
    harness->Settle();
    EXPECT_EQ(first->property("text").toString(), "124");
    EXPECT_EQ(vm->IpAddressPartOne(), "124");
    harness->Screenshot(QStringLiteral("newconnection-address-typed"));
}

// The road a user takes to a cutter by its address, keys typed the moment the
// page shows, with no click into a box: the first part has the keys and Tab
// moves on, so Continue finds the cutter there.
TEST_F(NewConnectionPage, TheAddressIsTypedWithoutAClickOnceThePageShows) {
    Cutter cutter(3, "AA:BB:CC:DD:E5:F6", "PGDIYA", kGroup);
    Open();
    Show(Page::WifiSetup);
    Click("yesButton");
    ASSERT_TRUE(WaitFor([&] { return vm->VisiblePage() == Page::ScanUnsuccesful; }));
    harness->Settle();
    now += 2000; // past the tap guard's second
    harness->Click(harness->FindShown(QStringLiteral("enterAddressButton")));
    harness->Settle();
    ASSERT_EQ(vm->VisiblePage(), Page::EnterIPManually);
    EXPECT_TRUE(Find("ipPart1Entry")->hasActiveFocus());
    QWindow* window = &harness->Window();
    const QStringList parts = cutter.address.split('.');
    ASSERT_EQ(parts.size(), 4);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            QTest::keyClick(window, Qt::Key_Tab);
        for (const QChar digit : parts[i])
            QTest::keyClick(window, digit.toLatin1());
    }
    harness->Settle();
    EXPECT_EQ(QStringList({vm->IpAddressPartOne(), vm->IpAddressPartTwo(), vm->IpAddressPartThree(),
                           vm->IpAddressPartFour()}),
              parts);
    harness->Screenshot(QStringLiteral("newconnection-address-keys"));
    now += 2000;
    Click("continueButton");
    ASSERT_TRUE(WaitFor([&] { return vm->VisiblePage() == Page::SaveMachine; }));
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
    // The next step's name box has the keys as well: the name is typed at once.
    harness->Settle();
    EXPECT_TRUE(Find("machineNameEntry")->hasActiveFocus());
    QTest::keySequence(window, QKeySequence::SelectAll);
    harness->Type(QStringLiteral("Loft cutter"));
    harness->Settle();
    EXPECT_EQ(vm->SaveMachineName(), "Loft cutter");
    harness->Screenshot(QStringLiteral("newconnection-name-keys"));

    // Back there again: the page gives the first part the keys again.
    Show(Page::WifiSetup);
    Show(Page::EnterIPManually);
    EXPECT_TRUE(Find("ipPart1Entry")->hasActiveFocus());
}

TEST_F(NewConnectionPage, TheAdvicePopupClosesByItsCross) {
    for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        Open();
        harness->SetTheme(theme);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("CantFindMachinePopupPage")).Success);
        EXPECT_TRUE(Shown("cantFindFrame"));
        EXPECT_EQ(Find("cantFindTitle")->property("text").toString(), "Can't Find Your Machine?");
        harness->Screenshot(QStringLiteral("cantfindmachine-%1").arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        Click("cantFindClose");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find("cantFindFrame") == nullptr; }, 3000));
        EXPECT_EQ(harness->Navigation().TopName(), "NewConnection");
        harness->SetTheme(shell::AppTheme::Light);
        harness.reset();
    }
}

namespace {

// The editor page on an empty design with the USB bridge's test build behind
// the application's USB factory.
// Made before the editor's harness, whose registrations take the activation.
struct UsbBridgeHolder {
    BridgeEnvironment bridge{QDir::temp().filePath(QStringLiteral("newconnection-editor-%1.log").arg(qApp->applicationPid()))};
    cutter::AppServiceActivation activation;
};

class WizardFromEditor : protected UsbBridgeHolder, public testing_support::EditorPageTest {
protected:
    WizardFromEditor()
        : EditorPageTest([this](ServiceRegistry& r, const QString&) {
              r.addSingleton<cutter::ICraftingMachinesService>([](ServiceRegistry& s) {
                  return std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(), nullptr);
              });
              r.addInstance<cutter::IPavonisUsbFactory>(std::make_shared<cutter::PavonisUsbFactoryUwp>(
                  &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000}));
              r.addInstance<shell::EventAggregator>(std::make_shared<shell::EventAggregator>());
              // The pages' own guard, apart from the editor's: a tap right after the editor's command counts.
              r.addInstance<shell::ClickHandler>(std::make_shared<shell::ClickHandler>());
          }) {
        // The editor's guard is shared by the process: the last tap of the test before must not
        // make this test's first command a repeat.
        shell::ClickHandler::Instance() = shell::ClickHandler();
    }
    // A button of the wizard (the editor has names of its own).
    void ClickInWizard(const char* name) {
        QQuickItem* wizard = harness.Find(QStringLiteral("wizardFrame"));
        ASSERT_NE(wizard, nullptr);
        QQuickItem* item = harness.Find(QString::fromLatin1(name), wizard);
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
};

} // namespace

TEST_F(WizardFromEditor, UsbRoadSavesTheCutterAndGivesTheEditorItsKeysBack) {
    Open(testing_support::KyxDesign(""));
    ASSERT_TRUE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    Vm()->Machines()->ConnectionSetupButton();
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "NewConnection"; }, 5000));
    EXPECT_FALSE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    EXPECT_FALSE(Vm()->Toolbars()->IsRightClickSubscribed());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shown("usbButton") && harness.Find("usbButton")->isEnabled(); }, 15000));
    harness.Settle();
    ClickInWizard("usbButton");
    ASSERT_TRUE(Shown("plug_usb"));
    harness.Screenshot(QStringLiteral("newconnection-from-editor-usb"));
    ClickInWizard("continueButton");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shown("machineNameEntry"); }, 15000));
    EXPECT_TRUE(harness.Services().PageDialogs().OpenCount() == 0);
    ClickInWizard("finishButton");
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "CraftingMachineCanvasPage"; }, 5000));
    harness.Settle();
    ASSERT_NE(Vm()->Machines()->SelectedCraftingMachine(), nullptr);
    EXPECT_EQ(Vm()->Machines()->SelectedCraftingMachine()->MachineName(), "Direct USB Cable");
    EXPECT_EQ(Vm()->Machines()->SelectedCraftingMachine()->ConnectionType(), cutter::CraftingMachineConnectionType::usb);
    EXPECT_TRUE(Vm()->Machines()->SelectedCraftingMachine()->IsDefault());
    EXPECT_TRUE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    EXPECT_TRUE(Vm()->Toolbars()->IsRightClickSubscribed());
}

TEST_F(WizardFromEditor, TheEditorsMachineListAddsACutterAndShowsItOnReturn) {
    Open(testing_support::KyxDesign(""));
    Vm()->CuttingMachineButtonCommand()->execute();
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "ManageMachines"; }, 5000));
    harness.Settle();
    harness.Click(harness.Find(QStringLiteral("addMachineButton")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "NewConnection"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shown("usbButton") && harness.Find("usbButton")->isEnabled(); }, 15000));
    harness.Settle();
    ClickInWizard("usbButton");
    ClickInWizard("continueButton");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shown("machineNameEntry"); }, 15000));
    ClickInWizard("finishButton");
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "ManageMachines"; }, 5000));
    harness.Settle();
    QQuickItem* list = harness.Find(QStringLiteral("machineList"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->childItems().size() >= 2; }, 3000)) << "a row and the repeater";
    QStringList names;
    for (QQuickItem* row : list->childItems())
        if (QQuickItem* label = harness.Find(QStringLiteral("machineRowLabel"), row))
            names << label->property("text").toString();
    EXPECT_EQ(names, QStringList("Direct USB Cable"));
    harness.Screenshot(QStringLiteral("managemachines-from-editor"));
    harness.Click(harness.Find(QStringLiteral("okButton")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "CraftingMachineCanvasPage"; }, 5000));
    harness.Settle();
    EXPECT_EQ(Vm()->Machines()->SelectedCraftingMachineName(), "Direct USB Cable");
    EXPECT_TRUE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    EXPECT_TRUE(Vm()->Toolbars()->IsRightClickSubscribed());
}
