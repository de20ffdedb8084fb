// The saved machines page and its two dialogs in a real offscreen window: the
// application's rows over the real machines service, the real dialog and
// navigation services, a stand-in help page; the road to a new cutter
// through the add-a-cutter wizard against a simulated cutter on 127.9.85.n.
#include "EditorPageFixture.h"
#include "NewConnectionTestSupport.h"
#include "UsbBridgeEnvironment.h"

#include "pages/machines/ManageMachinesViewModel.h"
#include "shell/dialogs/DialogService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using cutter::CraftingMachinesItem;
using cutter::CraftingMachinesItemPtr;
using newconnectiontest::ScriptedZeroconf;
using pages::ManageMachinesViewModel;
using shell::ServiceRegistry;
using testing_support::QuickHarness;

namespace {

using Text = std::optional<QString>;

QString Address(int n) { return QStringLiteral("127.9.85.%1").arg(n); }

class ManageMachinesPage : public ::testing::Test {
protected:
    void Open(QSize size = {1280, 800}) {
        harness = std::make_unique<QuickHarness>(
            newconnectiontest::CutterPagesTable(log, help),
            [this](ServiceRegistry& r, const QString&) {
                newconnectiontest::RegisterCutterServices(r, zeroconf, clicks);
                if (usb)
                    r.addInstance<cutter::IPavonisUsbFactory>(usb);
            },
            size);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        service = harness->Registry().resolve<cutter::ICraftingMachinesService>();
    }
    void Show() {
        ASSERT_TRUE(harness->Navigate(QStringLiteral("ManageMachines")).Success);
        vm = qobject_cast<ManageMachinesViewModel*>(harness->Find("manageMachinesCard")->parentItem()->property("vm").value<QObject*>());
        ASSERT_NE(vm, nullptr);
        harness->Settle();
    }
    CraftingMachinesItemPtr Add(Text name, Text accessPoint, int n, bool isDefault = false) {
        CraftingMachinesItem item;
        item.SetMachineName(std::move(name));
        item.SetAccessPointName(std::move(accessPoint));
        item.SetMacAddress(QStringLiteral("a4:c1:38:0f:%1:%2").arg(n / 100, 2, 10, QLatin1Char('0')).arg(n % 100, 2, 10, QLatin1Char('0')));
        item.SetLastKnownIPAddress(Address(n));
        item.SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
        const CraftingMachinesItemPtr stored = service->AddOrMergeMachine(item);
        if (isDefault)
            service->SetDefaultMachine(*stored);
        else
            service->ReplaceMachine(stored);
        return stored;
    }
    // The rows of the list, top first.
    QList<QQuickItem*> Rows() {
        QList<QQuickItem*> rows;
        for (QQuickItem* child : Find("machineList")->childItems())
            if (child->property("machineRow").toBool())
                rows << child;
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return rows;
    }
    QQuickItem* Find(const QString& name, QQuickItem* root = nullptr) { return harness->Find(name, root); }
    QString Label(QQuickItem* row) { return Find("machineRowLabel", row)->property("text").toString(); }
    void Click(const QString& name, QQuickItem* root = nullptr) {
        QQuickItem* item = Find(name, root);
        ASSERT_NE(item, nullptr) << name.toStdString();
        harness->Click(item);
        harness->Settle();
    }
    shell::DialogService& Dialogs() { return harness->Services().Dialogs(); }
    bool WaitDialogs(int count) {
        return QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == count; }, 3000);
    }
    QColor Color(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }
    QString Theme(shell::AppTheme theme) { return theme == shell::AppTheme::Dark ? "dark" : "light"; }

    QStringList log;
    testpages::ProbeViewModel* help = nullptr;
    std::shared_ptr<ScriptedZeroconf> zeroconf = std::make_shared<ScriptedZeroconf>();
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    cutter::AppServiceActivation activation; // outlives the harness's USB factory
    std::unique_ptr<QuickHarness> harness;
    std::shared_ptr<cutter::ICraftingMachinesService> service;
    ManageMachinesViewModel* vm = nullptr;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb;
};

} // namespace

TEST_F(ManageMachinesPage, TheCardListsTheMachinesAndRowsSelectOnATap) {
    for (QSize size : {QSize(1280, 800), QSize(800, 640)}) {
        Open(size);
        Add("Workshop", std::nullopt, 1);
        Add(std::nullopt, "pavonis_0002", 2);
        Add(std::nullopt, std::nullopt, 3);
        Show();
        QQuickItem* card = Find("manageMachinesCard");
        EXPECT_EQ(card->width(), 344);
        EXPECT_EQ(card->height(), 570);
        const QList<QQuickItem*> rows = Rows();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(Label(rows[0]), "Workshop");
        EXPECT_EQ(Label(rows[1]), "pavonis_0002");
        EXPECT_EQ(Label(rows[2]), "???");
        EXPECT_FALSE(Find("renameButton")->isEnabled());
        EXPECT_FALSE(Find("deleteButton")->isEnabled());

        // A click on the label, then one on the frame's padding beside it.
        harness->Click(Find("machineRowLabel", rows[1]));
        harness->Settle();
        EXPECT_TRUE(Find("renameButton")->isEnabled() && Find("deleteButton")->isEnabled());
        QQuickItem* frame = Find("machineRowFrame", rows[1]);
        EXPECT_EQ(frame->property("color").value<QColor>(), Color("EmbroideryHighlightColor"));
        EXPECT_EQ(Find("machineRowLabel", rows[1])->property("color").value<QColor>(), Color("EmbroideryHighlightTextColor"));
        EXPECT_EQ(Find("machineRowFrame", rows[0])->property("color").value<QColor>(), Color("EmbroideryMenuButtonColor"));
        harness->ClickAt(frame->mapToScene(QPointF(frame->width() - 4, 4)));
        harness->Settle();
        EXPECT_EQ(vm->SelectedMachineItem(), service->Machines()[1]);
        harness->Click(Find("machineRowFrame", rows[2]));
        harness->Settle();
        EXPECT_EQ(vm->SelectedMachineItem(), service->Machines()[2]);
        for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            harness->Settle();
            harness->Screenshot(QStringLiteral("managemachines-%1-%2x%3").arg(Theme(theme)).arg(size.width()).arg(size.height()));
        }
        harness->SetTheme(shell::AppTheme::Light);
        harness.reset();
    }
}

// The rename dialog's box has the keys when it shows, with no click into it,
// each time it opens, also while another item of the window held the keys
// before (the editor's canvas keeps them under this page).
TEST_F(ManageMachinesPage, TheRenameBoxTakesKeysWithoutAClick) {
    Open();
    Add("Workshop", std::nullopt, 1);
    Show();
    harness->Click(Find("machineRowLabel", Rows()[0]));
    harness->Settle();
    for (const char* name : {"Studio 2", "Loft"}) {
        SCOPED_TRACE(name);
        Find("manageMachinesCard")->forceActiveFocus();
        Click("renameButton");
        ASSERT_TRUE(WaitDialogs(1));
        harness->Settle();
        QQuickItem* dialog = Dialogs().TopView();
        EXPECT_TRUE(Find("renameEntry", dialog)->hasActiveFocus());
        QTest::keySequence(&harness->Window(), QKeySequence::SelectAll);
        harness->Type(QString::fromUtf8(name));
        QTest::keyClick(&harness->Window(), Qt::Key_Return);
        ASSERT_TRUE(WaitDialogs(0));
        harness->Settle();
        EXPECT_EQ(service->Machines()[0]->MachineName(), QString::fromUtf8(name));
    }
}

// The rename box's keys: Return and Enter press OK (the name changes, the
// dialog closes), Escape presses Cancel (the name stays).
TEST_F(ManageMachinesPage, ReturnAndEnterPressOkAndEscapeCancelsTheRename) {
    Open();
    Add("Workshop", std::nullopt, 1);
    Show();
    harness->Click(Find("machineRowLabel", Rows()[0]));
    harness->Settle();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "Studio 2", "Studio 2"},
        {Qt::Key_Enter, Qt::KeypadModifier, "Loft", "Loft"},
        {Qt::Key_Escape, Qt::NoModifier, "Attic", "Loft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Click("renameButton");
        ASSERT_TRUE(WaitDialogs(1));
        harness->Settle();
        QTest::keySequence(&harness->Window(), QKeySequence::SelectAll);
        harness->Type(QString::fromUtf8(c.typed));
        QTest::keyClick(&harness->Window(), c.key, c.modifiers);
        ASSERT_TRUE(WaitDialogs(0)) << "the key closed the dialog";
        harness->Settle();
        EXPECT_EQ(service->Machines()[0]->MachineName(), QString::fromUtf8(c.kept));
        EXPECT_EQ(Label(Rows()[0]), QString::fromUtf8(c.kept));
    }
}

TEST_F(ManageMachinesPage, RenameAndDeleteGoThroughTheirDialogs) {
    Open();
    Add("Workshop", std::nullopt, 1);
    Add("Attic", std::nullopt, 2);
    Show();
    harness->Click(Find("machineRowLabel", Rows()[0]));
    harness->Settle();

    // Rename: the dialog over the mask, a name typed, OK.
    Click("renameButton");
    ASSERT_TRUE(WaitDialogs(1));
    EXPECT_FALSE(Find("renameButton")->isEnabled());
    QQuickItem* dialog = Dialogs().TopView();
    QQuickItem* entry = Find("renameEntry", dialog);
    EXPECT_EQ(entry->property("text").toString(), "Workshop");
    for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        harness->SetTheme(theme);
        harness->Settle();
        harness->Screenshot(QStringLiteral("managemachines-rename-%1").arg(Theme(theme)));
    }
    harness->SetTheme(shell::AppTheme::Light);
    harness->Click(entry);
    QTest::keyClick(&harness->Window(), Qt::Key_A, Qt::ControlModifier);
    harness->Type(QStringLiteral("Studio 2"));
    Click("dialogOk", dialog);
    ASSERT_TRUE(WaitDialogs(0));
    harness->Settle();
    EXPECT_EQ(Label(Rows()[0]), "Studio 2");
    EXPECT_EQ(service->Machines()[0]->MachineName(), "Studio 2");
    EXPECT_TRUE(Find("renameButton")->isEnabled()) << "still selected";

    // A click on the mask closes without change.
    Click("renameButton");
    ASSERT_TRUE(WaitDialogs(1));
    harness->ClickAt(QPointF(5, 5));
    ASSERT_TRUE(WaitDialogs(0));
    EXPECT_EQ(service->Machines()[0]->MachineName(), "Studio 2");

    // Delete: cancelled, then confirmed.
    Click("deleteButton");
    ASSERT_TRUE(WaitDialogs(1));
    dialog = Dialogs().TopView();
    EXPECT_EQ(Find("deleteQuestion", dialog)->property("text").toString(),
              "Are you sure you want to delete this machine?");
    for (shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        harness->SetTheme(theme);
        harness->Settle();
        harness->Screenshot(QStringLiteral("managemachines-delete-%1").arg(Theme(theme)));
    }
    harness->SetTheme(shell::AppTheme::Light);
    Click("dialogCancel", dialog);
    ASSERT_TRUE(WaitDialogs(0));
    EXPECT_EQ(service->Machines().size(), 2u);
    Click("deleteButton");
    ASSERT_TRUE(WaitDialogs(1));
    Click("dialogOk", Dialogs().TopView());
    ASSERT_TRUE(WaitDialogs(0));
    harness->Settle();
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Label(Rows()[0]), "Attic");
    EXPECT_FALSE(Find("renameButton")->isEnabled());

    // OK goes back.
    Click("okButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().TopName() == "Opener"; }, 3000));
}

TEST_F(ManageMachinesPage, HelpModeShowsTheTopicsOfTheListAndOfAButton) {
    Open();
    Add("Workshop", std::nullopt, 1);
    Show();
    for (const char* name : {"machineListFrame", "renameButton"}) {
        SCOPED_TRACE(name);
        harness->Settle();
        Click("helpIcon");
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsInHelpMode(); }, 3000)) << vm->IsInHelpMode();
        now += 2000;
        harness->Click(Find(name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return help != nullptr; }, 3000));
        const QString topic = QString::fromLatin1(name) == "renameButton"
            ? "helpid_crafting_machine_manage_machines_rename_button"
            : "helpid_crafting_machine_manage_machines_machines_list";
        EXPECT_EQ(help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey")), topic);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsInHelpMode(); }, 3000));
        EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty()) << "help taps do not act";
        bool back = false;
        harness->Navigation().GoBackAsync().then([&](shell::NavigationResult r) { back = r.Success; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 3000));
        help = nullptr;
        now += 2000;
    }
}

TEST_F(ManageMachinesPage, TheDefaultMachineIsScrolledIntoViewAndLeavingClearsTheFlags) {
    Open();
    for (int n = 1; n <= 30; ++n)
        Add(QStringLiteral("Cutter %1").arg(n), std::nullopt, n, n == 30);
    Show();
    // Shown again after a page on top went back: laid out now.
    ASSERT_TRUE(harness->Navigate(QStringLiteral("HelpButtonDialog")).Success);
    bool back = false;
    harness->Navigation().GoBackAsync().then([&](shell::NavigationResult r) { back = r.Success; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 3000));
    QQuickItem* scroll = Find("scrollVw");
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->property("contentY").toDouble() > 0; }, 3000));
    harness->Settle();
    QQuickItem* last = Rows().last();
    QQuickItem* frame = Find("machineRowFrame", last);
    const QRectF shown = frame->mapRectToItem(scroll, QRectF(0, 0, frame->width(), frame->height()));
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), scroll->height());
    harness->Screenshot(QStringLiteral("managemachines-scrolled-to-default"));

    harness->Click(Find("machineRowLabel", last));
    ASSERT_TRUE(service->Machines().back()->IsSelected());
    Click("okButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().TopName() == "Opener"; }, 3000));
    for (const auto& machine : service->Machines())
        EXPECT_FALSE(machine->IsSelected());
}

// The road of a cutter added by its address, with clicks and keys only.
TEST_F(ManageMachinesPage, AddingACutterByItsAddressReturnsToTheListScrolledToIt) {
    newconnectiontest::Cutter cutter(1, "AA:BB:CC:DD:A1:B2", "PGDIYA", 85);
    // With the USB bridge there the wizard opens on its connection choice.
    BridgeEnvironment bridge(QDir::temp().filePath(QStringLiteral("managemachines-usb-%1.log").arg(qApp->applicationPid())));
    usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
    Open();
    for (int n = 10; n < 20; ++n)
        Add(QStringLiteral("Cutter %1").arg(n), std::nullopt, n);
    Show();
    QStringList shown;
    auto clickIn = [&](const char* name) {
        QQuickItem* wizard = Find("wizardFrame");
        ASSERT_NE(wizard, nullptr);
        QQuickItem* item = Find(QString::fromLatin1(name), wizard);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return item->isVisible() && item->isEnabled(); }, 5000)) << name;
        harness->Settle();
        harness->Click(item);
        harness->Settle();
    };
    Click("addMachineButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().TopName() == "NewConnection"; }, 5000));
    clickIn("wifiButton");
    clickIn("continueButton");
    clickIn("yesButton");
    ASSERT_TRUE(newconnectiontest::WaitAnswering(*harness, [&] { return Find("enterAddressButton", Find("step5")) && Find("step5")->isVisible(); }, &shown));
    harness->Click(Find("enterAddressButton", Find("step5")));
    harness->Settle();
    const QStringList parts = cutter.address.split(u'.');
    for (int i = 0; i < 4; ++i) {
        harness->Click(Find(QStringLiteral("ipPart%1Entry").arg(i + 1)));
        harness->Type(parts[i]);
    }
    clickIn("continueButton");
    ASSERT_TRUE(newconnectiontest::WaitAnswering(*harness, [&] { return Find("machineNameEntry")->isVisible(); }, &shown));
    harness->Settle();
    QQuickItem* name = Find("machineNameEntry");
    EXPECT_EQ(name->property("text").toString(), "pavonis_a1b2");
    harness->Click(name);
    QTest::keyClick(&harness->Window(), Qt::Key_A, Qt::ControlModifier);
    harness->Type(QStringLiteral("Garage"));
    QTest::keyClick(&harness->Window(), Qt::Key_Return);
    clickIn("finishButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().TopName() == "ManageMachines"; }, 5000));
    QQuickItem* scroll = Find("scrollVw");
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->property("contentY").toDouble() > 0; }, 3000));
    harness->Settle();
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();

    const QList<QQuickItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(Label(rows.last()), "Garage");
    QQuickItem* frame = Find("machineRowFrame", rows.last());
    const QRectF place = frame->mapRectToItem(scroll, QRectF(0, 0, frame->width(), frame->height()));
    EXPECT_GE(place.top(), 0);
    EXPECT_LE(place.bottom(), scroll->height());
    EXPECT_FALSE(Find("renameButton")->isEnabled()) << "nothing selected after the wizard";
    harness->Screenshot(QStringLiteral("managemachines-after-wizard"));
    cutter::CraftingMachinesService reread(harness->Registry().resolve<core::IPreferences>(), nullptr);
    ASSERT_EQ(reread.Machines().size(), 11u);
    EXPECT_EQ(reread.Machines().back()->LastKnownIPAddress(), cutter.address);
    EXPECT_EQ(reread.Machines().back()->MachineName(), "Garage");
    EXPECT_TRUE(reread.Machines().back()->IsDefault());
}
