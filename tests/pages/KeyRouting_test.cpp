// Keys typed while something covers the real editor, in a real offscreen
// window: the add-a-cutter wizard opened twice from the editor, the colour
// dialog and a modal page with a text field each keep their keys (digits,
// Ctrl+A, Ctrl+W, Return); the editor hears its shortcuts again once it is
// back on top, Ctrl+W included.
#include "EditorPageFixture.h"
#include "NewConnectionTestSupport.h"
#include "RightPanelPagesFixture.h"
#include "testpages/EditorStandIn.h"

#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/DialogService.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using Page = pages::NewConnectionViewModel::NewConnectionPage;

class KeyRouting : protected testing_support::RecordedPages, public testing_support::EditorPageTest {
protected:
    KeyRouting()
        : EditorPageTest(
              [](shell::ServiceRegistry& r, const QString& dataFolder) {
                  testing_support::RegisterEditorServices(r, dataFolder);
                  r.addSingleton<cutter::ICraftingMachinesService>([](shell::ServiceRegistry& s) {
                      return std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(),
                                                                               nullptr);
                  });
                  r.addInstance<cutter::IZeroconf>(std::make_shared<newconnectiontest::ScriptedZeroconf>());
                  r.addInstance<cutter::ReachableDevices>(std::make_shared<cutter::ReachableDevices>(nullptr));
                  r.addInstance<shell::ICraftingLastUsedColors>(std::make_shared<shell::CraftingLastUsedColors>());
              },
              Table()) {
        harness.SetLanguage(QStringLiteral("en"));
    }

    shell::NavigationTable Table() {
        shell::NavigationTable table = AppTableWithout({QStringLiteral("CraftingMachineHomePage")});
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page(QStringLiteral("CraftingMachineHomePage"), probes, QStringLiteral("ProbePage"),
                   [this](shell::ServiceRegistry&) {
                       auto probe = std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Home"), log);
                       opened["Home"] = probe.get();
                       return probe;
                   });
        // A page with a text field, to lie modally over the editor.
        table.page(QStringLiteral("TypingPage"), probes, QStringLiteral("EditorStandInPage"),
                   [](shell::ServiceRegistry& r) {
                       return std::make_unique<testpages::EditorStandIn>(r.resolve<shell::IMenuService>(), nullptr);
                   });
        return table;
    }

    void OpenTwoSquares() {
        Open(testing_support::KyxDesign(testing_support::Square(20, 20, 40) + testing_support::Square(100, 20, 40)));
        harness.Settle();
    }
    int Selected() {
        int n = 0;
        for (auto* element : Doc().SelectedObjects())
            n += element ? 1 : 0;
        return n;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&harness.Window(), key, modifiers);
        harness.Settle();
        // Past the editor's 200 ms rule, so a key that reaches it is carried out.
        QTest::qWait(220);
    }
    bool WentHome() { return log.contains(QStringLiteral("Home Initialize")); }
    // Ctrl+A reaches the editor exactly when it selects both squares.
    bool EditorHearsCtrlA() {
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        const bool none = Selected() == 0;
        Key(Qt::Key_A, Qt::ControlModifier);
        const bool all = Selected() == 2;
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        return none && all;
    }
    // Digits, Ctrl+A, Return and Ctrl+W typed into the field: the field gets
    // them, the editor nothing.
    void TypeIntoCovering(QQuickItem* field, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(field, nullptr);
        const int undos = Undos();
        harness.Click(field);
        ASSERT_TRUE(field->hasActiveFocus());
        Key(Qt::Key_9);
        Key(Qt::Key_0);
        EXPECT_EQ(field->property("text").toString(), "90");
        Key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Selected(), 0) << "Ctrl+A selected the design";
        EXPECT_EQ(field->property("selectedText").toString(), "90") << "Ctrl+A selects the field's text";
        Key(Qt::Key_Return);
        Key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_FALSE(WentHome()) << "Ctrl+W left the editor";
        EXPECT_EQ(Undos(), undos);
        harness.Screenshot(QStringLiteral("keyrouting-") + name);
    }
    void WaitForTop(const QString& name) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().TopName() == name; }, 5000))
            << name.toStdString() << " / " << harness.Navigation().TopName().toStdString();
        harness.Settle();
    }
};

} // namespace

TEST_F(KeyRouting, TheWizardOpenedAgainFromTheEditorKeepsItsKeysAndCtrlWWorksAfter) {
    OpenTwoSquares();
    ASSERT_TRUE(EditorHearsCtrlA());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Vm()->Machines()->ConnectionSetupButton();
        WaitForTop(QStringLiteral("NewConnection"));
        QQuickItem* grid = harness.Find(QStringLiteral("mainGrid"));
        ASSERT_NE(grid, nullptr);
        auto* wizard = grid->parentItem()->property("vm").value<pages::NewConnectionViewModel*>();
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->VisiblePage() != Page::Unknown; }, 5000));
        wizard->ShowPage(Page::EnterIPManually);
        harness.Settle();
        TypeIntoCovering(harness.FindShown(QStringLiteral("ipPart1Entry")), QStringLiteral("wizard"));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(wizard->IpAddressPartOne(), "90");
        // Cancel, as the user leaves the wizard.
        wizard->CloseNewConnectionCommand();
        WaitForTop(QStringLiteral("CraftingMachineCanvasPage"));
    }
    EXPECT_TRUE(EditorHearsCtrlA()) << "the editor on top again hears its shortcuts";
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return WentHome(); }, 5000)) << "Ctrl+W leads home";
}

TEST_F(KeyRouting, ADialogAndAModalPageOverTheEditorKeepTheirKeys) {
    OpenTwoSquares();
    ASSERT_TRUE(EditorHearsCtrlA());

    // The colour dialog, opened without suspending the editor's keys.
    shell::DialogService& dialogs = harness.Services().Dialogs();
    bool closed = false;
    dialogs.ShowDialogAsync(QStringLiteral("ColorPickerDialog"), {}).then([&closed](shell::DialogResult) {
        closed = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().size() == 1; }, 5000));
    harness.Settle();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), 0) << "nothing focused in the dialog: still its keys";
    harness.Click(harness.FindShown(QStringLiteral("rgbVisibility")));
    harness.Settle();
    QQuickItem* red = harness.FindShown(QStringLiteral("ColorR"));
    ASSERT_NE(red, nullptr);
    harness.Click(red);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    TypeIntoCovering(red, QStringLiteral("dialog"));
    if (HasFatalFailure())
        return;
    harness.Click(harness.FindShown(QStringLiteral("colorPickerCancel")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    harness.Settle();
    EXPECT_TRUE(EditorHearsCtrlA()) << "the dialog gone, the editor hears its keys";

    // A modal page over the editor.
    ASSERT_TRUE(harness.Navigate(QStringLiteral("TypingPage")).Success);
    ASSERT_EQ(harness.Navigation().Names(shell::NavigationService::Layer::Modal), QStringList{"TypingPage"});
    harness.Settle();
    TypeIntoCovering(harness.FindShown(QStringLiteral("textField")), QStringLiteral("modal"));
    if (HasFatalFailure())
        return;
    Key(Qt::Key_Escape);
    harness.Click(harness.FindShown(QStringLiteral("canvas")));
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), 0) << "a modal page covers the editor even when no field has focus";
}

// A window focuses its own content item when it is activated, beside the
// pages: a design opened straight into the editor hears its keys at once.
TEST_F(KeyRouting, TheEditorHearsItsKeysWhileTheWindowFrameBesideThePagesHasFocus) {
    OpenTwoSquares();
    QQuickItem frame(harness.Window().contentItem());
    frame.forceActiveFocus();
    ASSERT_EQ(harness.Window().activeFocusItem(), &frame);
    EXPECT_TRUE(EditorHearsCtrlA());
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(WentHome()) << "Ctrl+W closed the editor";
}

TEST_F(KeyRouting, KeysComeBackAfterAResumptionThatCameWhileAnotherPageWasShown) {
    // The editor inside the navigation container: a page pushed over it is the
    // current page, as the project page is on the way to the send dialog.
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingDocument"),
                   QVariant::fromValue(testing_support::KyxDesign(testing_support::Square(20, 20, 40) +
                                                                  testing_support::Square(100, 20, 40))));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/CraftingMachineCanvasPage"), parameters).Success);
    ASSERT_TRUE(Canvas());
    Settle();
    harness.Settle();
    ASSERT_TRUE(EditorHearsCtrlA());
    Vm()->SuspendShortcutKeysAndRightClick();
    ASSERT_TRUE(harness.Navigate(QStringLiteral("TypingPage")).Success);
    ASSERT_EQ(harness.Navigation().CurrentPageName(), "TypingPage");
    Vm()->ResumeShortcutKeysAndRightClick();
    harness.Settle();
    EXPECT_EQ(Selected(), 0);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), 0) << "the page on top keeps the keys";
    bool back = false;
    harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 3000));
    WaitForTop(QStringLiteral("CraftingMachineCanvasPage"));
    EXPECT_TRUE(EditorHearsCtrlA()) << "back on top, the editor hears its shortcuts";
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return WentHome(); }, 5000)) << "Ctrl+W leads home";
}
