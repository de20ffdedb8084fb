// The editor's key and right-click subscriptions over the real window
// listeners: activation starts the key listener (once, however often) and
// subscribes once, right-click subscription is idempotent, the wizard's events revive
// both, a suspension around a dialog gives back exactly what was on, and a
// start the listener refuses leaves the keys off.
#include "DesktopFixture.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/menu/ShortCutKeyEvent.h"
#include "shell/navigation/INavigationService.h"

namespace {

using M = AppMenuItem;

class EditorSubscriptionsTest : public DesktopTest {
protected:
    void SetUp() override {
        page = OpenEditor();
        ASSERT_NE(page, nullptr);
        editor::EditorServices services;
        services.events = events();
        services.pointer = harness.Registry().resolve<shell::IWindowPointerListenerService>();
        services.keys = harness.Registry().resolve<shell::IWindowCharListenerService>();
        services.navigation = harness.Registry().resolve<shell::INavigationService>();
        services.clicks = &clicks;
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }
    void TearDown() override {
        vm->Toolbars()->UnSubscribeRightClick();
        while (vm->Toolbars()->ShortcutKeys()->IsActive())
            vm->Toolbars()->ShortcutKeys()->DeActivateShortcutKeysAndShortCutkeySubscriptions();
    }

    // How many times one key press reaches the editor page.
    int KeyForwards() {
        page->pageCalls.clear();
        QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
        harness.Settle();
        return static_cast<int>(page->pageCalls.size());
    }
    // How many context menus one right click opens.
    int MenusPerRightClick() {
        published.clear();
        QQuickItem* canvas = harness.Find("canvas");
        QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier, canvas->mapToScene({200, 150}).toPoint());
        harness.Settle();
        const auto opened = std::count(published.begin(), published.end(), M::ContextMenuOpen);
        for (int i = 0; i < opened; ++i)
            QTest::keyClick(window(), Qt::Key_Escape);
        harness.Settle();
        return static_cast<int>(opened);
    }

    EditorStandIn* page = nullptr;
    shell::ClickHandler clicks;
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;
};

TEST_F(EditorSubscriptionsTest, KeyActivationStartsTheListenerOnceAndSubscribesOnce) {
    editor::CraftingVMShortcutKeysService& keys = *vm->Toolbars()->ShortcutKeys();
    EXPECT_EQ(KeyForwards(), 0);
    keys.ActivateShortcutKeysAndShortCutkeySubscriptions();
    EXPECT_EQ(KeyForwards(), 1);
    keys.ActivateShortcutKeysAndShortCutkeySubscriptions();
    // The wizard's event starts it again: still one listener.
    events()->GetEvent<shell::ShortCutKeyEvent>().Publish();
    EXPECT_EQ(KeyForwards(), 1);
    keys.DeActivateShortcutKeysAndShortCutkeySubscriptions();
    EXPECT_EQ(KeyForwards(), 0) << "one deactivation ends every start";
    events()->GetEvent<shell::ShortCutKeyEvent>().Publish();
    EXPECT_EQ(KeyForwards(), 0) << "unsubscribed";
}

TEST_F(EditorSubscriptionsTest, RightClickSubscriptionIsIdempotentAndRevivedByItsEvent) {
    EXPECT_EQ(MenusPerRightClick(), 0);
    vm->Toolbars()->SubscribeRightClick();
    vm->Toolbars()->SubscribeRightClick();
    EXPECT_EQ(MenusPerRightClick(), 1);
    // The wizard asks for right clicks again: observation restarts.
    events()->GetEvent<shell::RightClickEvent>().Publish(M::MenuEventSubscribe);
    EXPECT_EQ(MenusPerRightClick(), 2);
    vm->Toolbars()->UnSubscribeRightClick();
    vm->Toolbars()->UnSubscribeRightClick();
    EXPECT_EQ(MenusPerRightClick(), 1);
    events()->GetEvent<shell::RightClickEvent>().Publish(M::MenuEventSubscribe);
    EXPECT_EQ(MenusPerRightClick(), 1) << "an unsubscribed editor no longer hears the event";
    desktop().Pointer().StopObservingRightClick();
    EXPECT_EQ(MenusPerRightClick(), 0);
}

TEST_F(EditorSubscriptionsTest, ASuspensionGivesBackExactlyWhatWasOn) {
    struct Row {
        bool keys, rightClick;
    };
    for (const Row& row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}}) {
        SCOPED_TRACE(testing::Message() << "keys " << row.keys << ", right click " << row.rightClick);
        if (row.keys)
            vm->Toolbars()->ShortcutKeys()->ActivateShortcutKeysAndShortCutkeySubscriptions();
        if (row.rightClick)
            vm->Toolbars()->SubscribeRightClick();
        vm->SuspendShortcutKeysAndRightClick();
        EXPECT_EQ(KeyForwards(), 0);
        EXPECT_EQ(MenusPerRightClick(), 0);
        vm->ResumeShortcutKeysAndRightClick();
        EXPECT_EQ(KeyForwards(), row.keys ? 1 : 0);
        EXPECT_EQ(MenusPerRightClick(), row.rightClick ? 1 : 0);
        vm->ResumeShortcutKeysAndRightClick();
        EXPECT_EQ(KeyForwards(), row.keys ? 1 : 0) << "a second resume adds nothing";
        TearDown();
    }
}

// An arrival that ends while another page covers the editor (the project page
// it opened) finds the listener refusing: the keys stay off and the editor's
// return turns them on, and the wizard's event starts them only where it can.
TEST_F(EditorSubscriptionsTest, AStartTheListenerRefusesLeavesTheKeysOffForTheNextArrival) {
    editor::CraftingVMShortcutKeysService& keys = *vm->Toolbars()->ShortcutKeys();
    ASSERT_TRUE(harness.Navigate(QStringLiteral("Other")).Success);
    vm->Toolbars()->ActivateShortcutKeysAndRightClick();
    EXPECT_FALSE(keys.IsActive());
    events()->GetEvent<shell::ShortCutKeyEvent>().Publish();
    EXPECT_FALSE(keys.IsActive()) << "the wizard's event, refused too";
    bool back = false;
    harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
    ASSERT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
    ASSERT_EQ(harness.Navigation().CurrentPageName(), kEditor);
    EXPECT_EQ(KeyForwards(), 0);
    vm->Toolbars()->ActivateShortcutKeysAndRightClick();
    EXPECT_TRUE(keys.IsActive());
    EXPECT_EQ(KeyForwards(), 1) << "the editor's return turned them on";
    // Taken now, a suspension around a dialog gives them back.
    vm->SuspendShortcutKeysAndRightClick();
    EXPECT_EQ(KeyForwards(), 0);
    vm->ResumeShortcutKeysAndRightClick();
    EXPECT_EQ(KeyForwards(), 1);
}

TEST_F(EditorSubscriptionsTest, AConnectionWizardThatDoesNotOpenLeavesKeysAndRightClickOn) {
    // This window has no add-a-cutter wizard.
    vm->Toolbars()->ShortcutKeys()->ActivateShortcutKeysAndShortCutkeySubscriptions();
    vm->Toolbars()->SubscribeRightClick();
    vm->Machines()->ConnectionSetupButton();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !vm->Machines()->ConnectionSetupIsBusy(); }, 5000));
    EXPECT_EQ(harness.Navigation().TopName(), kEditor);
    EXPECT_EQ(KeyForwards(), 1);
    EXPECT_EQ(MenusPerRightClick(), 1);
}

} // namespace
