// Shortcut keys and arrow keys on a real offscreen window: real key presses
// become key codes for the editor page and menu members for its view model;
// typing into a text field, another page, the loading page and a deactivated
// window are handled as the editor needs.
#include "DesktopFixture.h"

#include "shell/crash/LocalCrashReporter.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/menu/MenuItemHelper.h"
#include "shell/platform/ArrowKeys.h"

#include <QDir>
#include <QKeyEvent>
#include <QQuickItem>

namespace {

using M = AppMenuItem;

class ShortcutKeysTest : public DesktopTest {
protected:
    std::shared_ptr<shell::IWindowCharListenerService> keys() {
        return harness.Registry().resolve<shell::IWindowCharListenerService>();
    }
    std::vector<int> Codes(const EditorStandIn& editor) {
        std::vector<int> codes;
        for (const auto& call : editor.pageCalls)
            codes.push_back(call.keyCode);
        return codes;
    }
};

TEST_F(ShortcutKeysTest, KeyPressesBecomeCodesAndCodesBecomeMenuActions) {
    EditorStandIn* editor = OpenEditor();
    keys()->StartObserving(kEditor);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> codes;
        M action;
    };
    const Row rows[] = {
        {"Ctrl+S", Qt::Key_S, ctrl, {19}, M::Save},
        {"Ctrl+Shift+S", Qt::Key_S, ctrlShift, {10020}, M::SaveAs},
        {"Ctrl+Shift+D means nothing", Qt::Key_D, ctrlShift, {10005}, M::None},
        {"Ctrl+A", Qt::Key_A, ctrl, {1}, M::SelectAll},
        {"Ctrl+Shift+A", Qt::Key_A, ctrlShift, {10002}, M::SelectNone},
        {"Ctrl+Z", Qt::Key_Z, ctrl, {26}, M::Undo},
        {"Ctrl+Shift+Z", Qt::Key_Z, ctrlShift, {10027}, M::Redo},
        {"Ctrl+C", Qt::Key_C, ctrl, {3}, M::Copy},
        {"Ctrl+V", Qt::Key_V, ctrl, {22}, M::Paste},
        {"Ctrl+X", Qt::Key_X, ctrl, {24}, M::Cut},
        {"Ctrl+D", Qt::Key_D, ctrl, {4}, M::Duplicate},
        {"Ctrl+G", Qt::Key_G, ctrl, {7}, M::DisplayGrid},
        {"Ctrl+R", Qt::Key_R, ctrl, {18}, M::DisplayRuler},
        {"Ctrl+W", Qt::Key_W, ctrl, {23}, M::Home},
        {"Delete, without Ctrl", Qt::Key_Delete, Qt::NoModifier, {127}, M::Delete},
        {"Ctrl + minus", Qt::Key_Minus, ctrl, {31}, M::ZoomOut},
        {"Ctrl + the keypad's minus", Qt::Key_Minus, ctrl | Qt::KeypadModifier, {}, M::None},
        {"Ctrl + equals", Qt::Key_Equal, ctrl, {187}, M::ZoomIn},
        {"Ctrl+9", Qt::Key_9, ctrl, {57}, M::ZoomToCanvas},
        {"Ctrl+0", Qt::Key_0, ctrl, {48}, M::ZoomToSelection},
        {"a plain 9", Qt::Key_9, Qt::NoModifier, {57}, M::ZoomToCanvas},
        {"a plain 0", Qt::Key_0, Qt::NoModifier, {48}, M::ZoomToSelection},
        {"a plain letter", Qt::Key_S, Qt::NoModifier, {}, M::None},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, {}, M::None},
    };
    for (const Row& row : rows) {
        editor->pageCalls.clear();
        QTest::keyClick(window(), row.key, row.modifiers);
        EXPECT_EQ(Codes(*editor), row.codes) << row.what;
        for (const auto& call : editor->pageCalls) {
            EXPECT_EQ(call.pageName, kEditor) << row.what;
            EXPECT_EQ(shell::MenuItemHelper::GetUserSelectedAction(call.keyCode), row.action) << row.what;
        }
        EXPECT_TRUE(desktop().Keys().PressedKeys().empty()) << row.what << ": every key was released";
    }
    ASSERT_FALSE(editor->actions.empty());
    EXPECT_EQ(editor->actions.front(), M::Save) << "the first shortcut is carried out";
}

TEST_F(ShortcutKeysTest, HeldKeysRepeatAndAnotherKeyRunsTheCtrlTestsAgain) {
    EditorStandIn* editor = OpenEditor();
    keys()->StartObserving(kEditor);
    // One event per key, as a keyboard sends them (QTest would press Ctrl again with each key).
    auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false) {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(window(), &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_9, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Codes(*editor), (std::vector<int>{57, 57}));
    // The page carried out only the first: the second came within 200 ms.
    EXPECT_EQ(editor->actions, (std::vector<M>{M::ZoomToCanvas}));
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_9, Qt::ControlModifier);

    // Ctrl + minus held down: every auto-repeat forwards 31 again.
    editor->pageCalls.clear();
    send(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, true);
    send(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, true);
    EXPECT_EQ(Codes(*editor), (std::vector<int>{31, 31, 31}));
    send(QEvent::KeyRelease, Qt::Key_Minus, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(desktop().Keys().PressedKeys().empty());
}

TEST_F(ShortcutKeysTest, AFocusedTextFieldGetsTheTypingAndTheEditorNothing) {
    EditorStandIn* editor = OpenEditor();
    keys()->StartObserving(kEditor);
    QQuickItem* field = harness.Find("textField");
    harness.Click(field);
    ASSERT_TRUE(field->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_Delete);
    QTest::keyClick(window(), Qt::Key_Minus, Qt::ControlModifier);
    harness.Type("9a0");
    EXPECT_TRUE(editor->pageCalls.empty());
    EXPECT_EQ(field->property("text").toString(), "9a0");
}

TEST_F(ShortcutKeysTest, DeactivatingTheWindowEmptiesTheHeldKeys) {
    EditorStandIn* editor = OpenEditor();
    keys()->StartObserving(kEditor);
    window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyPress(window(), Qt::Key_Control);
    EXPECT_EQ(desktop().Keys().PressedKeys(), (std::vector<int>{17}));

    // Ctrl is let go in another window.
    QWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(desktop().Keys().PressedKeys().empty());
    other.hide();
    window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window(), Qt::Key_Minus);
    EXPECT_TRUE(editor->pageCalls.empty()) << "no Ctrl held: minus alone zooms nothing";
}

TEST_F(ShortcutKeysTest, AStartWhileListeningAddsNothingAndOneStopEndsIt) {
    // Two resumers after one suspension (the page's return and the wizard's
    // closing event) must not leave the keys on after the next suspension.
    EditorStandIn* editor = OpenEditor();
    EXPECT_TRUE(keys()->StartObserving(kEditor));
    EXPECT_TRUE(keys()->StartObserving(kEditor));
    QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Codes(*editor), (std::vector<int>{19}));
    EXPECT_EQ(editor->actions, (std::vector<M>{M::Save}));

    QTest::qWait(250);
    editor->pageCalls.clear();
    keys()->StopObserving();
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(editor->pageCalls.empty());
    keys()->StopObserving();
    keys()->StartObserving(kEditor);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Codes(*editor), (std::vector<int>{3}));
    EXPECT_EQ(editor->actions, (std::vector<M>{M::Save, M::Copy}));
}

TEST_F(ShortcutKeysTest, NothingStartsWhileTheLoadingPageOrAnotherPageIsShown) {
    for (const char* first : {"/LoadingPage", "/NavigationPage/Other"}) {
        ASSERT_TRUE(harness.Navigate(first).Success);
        EXPECT_FALSE(keys()->StartObserving(kEditor)) << "the refusal is told";
        keys()->StartObserving(harness.Navigation().CurrentPageName());
        EditorStandIn* editor = OpenEditor();
        QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_9);
        EXPECT_TRUE(editor->pageCalls.empty()) << first;
    }
}

TEST_F(ShortcutKeysTest, WhatTheEditorThrowsIsReportedAndTheNextKeyStillWorks) {
    shell::LocalCrashReporter reporter(harness.DataFolder());
    shell::ICrashReporter::SetCurrent(&reporter);
    EditorStandIn* editor = OpenEditor();
    keys()->StartObserving(kEditor);
    editor->fails = true;
    QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
    editor->fails = false;
    QTest::qWait(250);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    shell::ICrashReporter::SetCurrent(nullptr);
    EXPECT_EQ(editor->actions, (std::vector<M>{M::Copy}));
    const QDir reports(reporter.ReportsFolder());
    ASSERT_EQ(reports.entryList(QDir::Files).size(), 1);
    QFile report(reports.filePath(reports.entryList(QDir::Files)[0]));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("the editor could not carry the action out"));
    EXPECT_TRUE(text.contains("Shortcut"));
}

class ArrowKeysTest : public DesktopTest {
protected:
    ArrowKeysTest() { QCoreApplication::instance()->installEventFilter(&arrows); }
    ~ArrowKeysTest() override {
        QCoreApplication::instance()->removeEventFilter(&arrows);
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    }
    void PressArrows() {
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown})
            QTest::keyClick(window(), key);
    }
    shell::ArrowKeys arrows{harness.Registry()};
};

TEST_F(ArrowKeysTest, ArrowsArePublishedUnlessAToolbarItemIsSelectedOrAFieldHasFocus) {
    OpenEditor();
    PressArrows();
    EXPECT_EQ(published, (std::vector<M>{M::RightKey, M::LeftKey, M::UpKey, M::DownKey}));
    EXPECT_EQ(static_cast<int>(published.back()), 96);

    published.clear();
    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = true;
    PressArrows();
    EXPECT_TRUE(published.empty());
    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;

    // The arrows move the field's cursor instead of the design.
    QQuickItem* field = harness.Find("textField");
    harness.Click(field);
    harness.Type("abc");
    QTest::keyClick(window(), Qt::Key_Left);
    PressArrows();
    EXPECT_TRUE(published.empty());
    EXPECT_LT(field->property("cursorPosition").toInt(), 3);
}

TEST_F(ArrowKeysTest, NothingIsPublishedWhileAPopupOrAnotherPageCoversTheEditor) {
    OpenEditor();
    for (const char* covering : {"Covering", "Other"}) {
        SCOPED_TRACE(covering);
        ASSERT_TRUE(harness.Navigate(QString::fromLatin1(covering)).Success);
        published.clear();
        PressArrows();
        EXPECT_TRUE(published.empty());
        bool back = false;
        harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 3000));
        harness.Settle();
        published.clear();
        PressArrows();
        EXPECT_EQ(published, (std::vector<M>{M::RightKey, M::LeftKey, M::UpKey, M::DownKey})) << "the editor back on top";
    }
}

} // namespace
