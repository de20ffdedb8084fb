// The right-click context menu and Ctrl + wheel zoom over a real offscreen
// window: what the menu enables, what it publishes and in which order, and
// which pointer input is ignored.
#include "DesktopFixture.h"

#include <QQuickItem>
#include <QWheelEvent>

namespace {

using M = AppMenuItem;

class ContextMenuTest : public DesktopTest {
protected:
    void SetUp() override { pointer()->StartObservingRightClick(kEditor); }

    std::shared_ptr<shell::IWindowPointerListenerService> pointer() {
        return harness.Registry().resolve<shell::IWindowPointerListenerService>();
    }
    QPoint CanvasPoint() {
        QQuickItem* canvas = harness.Find("canvas");
        return canvas ? canvas->mapToScene({200, 150}).toPoint() : QPoint(400, 300);
    }
    void Press(Qt::MouseButton button) {
        QTest::mouseClick(window(), button, Qt::NoModifier, CanvasPoint());
        harness.Settle();
    }
    QObject* Menu() { return desktop().Pointer().ContextMenu(); }
    QObject* Item(M member) {
        return Menu() ? Menu()->findChild<QObject*>("menuItem_" + shell::AppMenuItemName(member)) : nullptr;
    }
    std::vector<M> Disabled() {
        std::vector<M> disabled;
        for (QObject* item : Menu()->findChildren<QObject*>()) {
            if (item->objectName().startsWith("menuItem_") && !item->property("enabled").toBool())
                disabled.push_back(*shell::ParseAppMenuItem(item->objectName().mid(9)));
        }
        std::sort(disabled.begin(), disabled.end());
        return disabled;
    }
    // A wheel step over the canvas, away from the user when positive.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at = CanvasPoint();
        QWheelEvent event(at, window()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &event);
    }
};

TEST_F(ContextMenuTest, NothingSelectedDisablesTheSelectionItemsAndUndoFollowsTheHistory) {
    EditorStandIn* editor = OpenEditor();
    editor->redo = true;
    Press(Qt::RightButton);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Menu()->property("opened").toBool());
    EXPECT_EQ(Disabled(), (std::vector<M>{M::Undo, M::Cut, M::Copy, M::Paste, M::Duplicate, M::Delete, M::Group,
                                          M::Ungroup, M::Attach, M::Detach, M::Hide, M::Lock, M::MoveToFront,
                                          M::MoveForward, M::MoveBackward, M::MoveToBack}));
    EXPECT_TRUE(Item(M::ShowAll)->property("enabled").toBool());
    EXPECT_TRUE(Item(M::UnlockAll)->property("enabled").toBool());
    EXPECT_EQ(Item(M::MoveToBack)->property("text").toString(), "Move to Back");
    // Opened where the pointer was pressed.
    auto* menuItem = qobject_cast<QQuickItem*>(Item(M::Undo));
    const QPointF topLeft = menuItem->mapToScene({0, 0});
    EXPECT_NEAR(topLeft.x(), CanvasPoint().x(), 8);
    EXPECT_NEAR(topLeft.y(), CanvasPoint().y(), 8);
    harness.Screenshot("desktop-context-menu");
}

TEST_F(ContextMenuTest, WithoutTheEditorEveryItemIsEnabled) {
    ASSERT_TRUE(harness.Navigate("/NavigationPage/Other").Success);
    Press(Qt::RightButton);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Disabled().empty());
    EXPECT_EQ(Menu()->property("count").toInt(), 23);
}

TEST_F(ContextMenuTest, OpeningTheChoiceAndClosingArePublishedInOrder) {
    EditorStandIn* editor = OpenEditor();
    editor->selection = true;
    // Dismissed without a choice.
    Press(Qt::RightButton);
    QTest::keyClick(window(), Qt::Key_Escape);
    harness.Settle();
    EXPECT_EQ(published, (std::vector<M>{M::ContextMenuOpen, M::ContextMenuClosed}));

    published.clear();
    Press(Qt::RightButton);
    harness.Click(qobject_cast<QQuickItem*>(Item(M::Copy)));
    EXPECT_EQ(published, (std::vector<M>{M::ContextMenuOpen, M::Copy, M::ContextMenuClosed}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Menu(), nullptr) << "a closed menu is freed";
}

TEST_F(ContextMenuTest, LeftAndMiddlePressesAndStoppedObservationOpenNothing) {
    OpenEditor();
    Press(Qt::LeftButton);
    Press(Qt::MiddleButton);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(published.empty());

    // Two starts open two menus per right click; each stop removes one.
    pointer()->StartObservingRightClick(kEditor);
    Press(Qt::RightButton);
    EXPECT_EQ(std::count(published.begin(), published.end(), M::ContextMenuOpen), 2);
    QTest::keyClick(window(), Qt::Key_Escape);
    QTest::keyClick(window(), Qt::Key_Escape);
    harness.Settle();
    pointer()->StopObservingRightClick();
    pointer()->StopObservingRightClick();
    published.clear();
    Press(Qt::RightButton);
    EXPECT_TRUE(published.empty());
}

TEST_F(ContextMenuTest, CtrlAndTheWheelZoomBothWays) {
    OpenEditor();
    std::vector<std::string> zooms;
    auto start = [&] {
        pointer()->StartObserving([&] { zooms.push_back("in"); }, [&] { zooms.push_back("out"); });
    };
    start();
    Wheel(120);
    EXPECT_TRUE(zooms.empty()) << "no Ctrl";
    QTest::keyPress(window(), Qt::Key_Control);
    Wheel(120, Qt::ControlModifier);
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(zooms, (std::vector<std::string>{"in", "out"}));
    QTest::keyRelease(window(), Qt::Key_Control);
    Wheel(120);
    EXPECT_EQ(zooms.size(), 2u) << "Ctrl released";

    // A second start without a stop calls twice per step.
    zooms.clear();
    start();
    QTest::keyPress(window(), Qt::Key_Control);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(zooms, (std::vector<std::string>{"in", "in"}));

    // Stopped, nothing is called, even with Ctrl still held.
    zooms.clear();
    pointer()->StopObserving();
    pointer()->StopObserving();
    Wheel(120, Qt::ControlModifier);
    EXPECT_TRUE(zooms.empty());
    QTest::keyRelease(window(), Qt::Key_Control);
}

} // namespace
