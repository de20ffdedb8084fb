#include "shell/events/EventAggregator.h"
#include "shell/menu/AppMenuItem.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/menu/ShortCutEvent.h"
#include "shell/menu/ShortCutKeyEvent.h"
#include "shell/menu/ZoomShortCutEvent.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(AppMenuItem, NamesAndValues) {
    struct Case {
        const char* name;
        AppMenuItem item;
        int value;
    };
    const Case cases[] = {
        {"File", AppMenuItem::File, 0},
        {"SaveAs", AppMenuItem::SaveAs, 7},
        {"Size1_4inch", AppMenuItem::Size1_4inch, 65},
        {"Size1_2inch", AppMenuItem::Size1_2inch, 66},
        {"VisitLarkspurCom", AppMenuItem::VisitLarkspurCom, 81},
        {"None", AppMenuItem::None, 83},
        {"MenuEventSubscribe", AppMenuItem::MenuEventSubscribe, 86},
        {"UpKey", AppMenuItem::UpKey, 97},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.item), c.value) << c.name;
        EXPECT_EQ(AppMenuItemName(c.item), QString::fromLatin1(c.name));
        EXPECT_EQ(ParseAppMenuItem(QString::fromLatin1(c.name)), c.item) << c.name;
    }
    for (int value = 0; value < AppMenuItemCount; ++value) {
        const auto item = static_cast<AppMenuItem>(value);
        EXPECT_EQ(ParseAppMenuItem(AppMenuItemName(item)), item) << value;
    }
    EXPECT_EQ(AppMenuItemName(static_cast<AppMenuItem>(98)), QString());
    EXPECT_EQ(AppMenuItemName(static_cast<AppMenuItem>(-1)), QString());
}

TEST(AppMenuItem, RefusedSpellings) {
    const char* refused[] = {"saveas", "Save As", "SAVEAS", " SaveAs", "SaveAs ", "", "7",
                             "Size1/4inch", "VisitServiceWebsite", "visitLarkspurCom"};
    for (const char* text : refused)
        EXPECT_FALSE(ParseAppMenuItem(QString::fromLatin1(text)).has_value()) << text;
}

TEST(InputEvents, RightClickReachesSubscribersUntilTheyLeave) {
    EventAggregator aggregator;
    auto& event = aggregator.GetEvent<RightClickEvent>();
    EXPECT_EQ(&event, &aggregator.GetEvent<RightClickEvent>());
    event.Publish(AppMenuItem::ContextMenuOpen);  // nobody listens: nothing happens

    std::vector<AppMenuItem> seen;
    const auto token = event.Subscribe([&seen](const AppMenuItem& item) { seen.push_back(item); });
    auto* owner = new QObject;
    int ownerCalls = 0;
    event.Subscribe([&ownerCalls](const AppMenuItem&) { ++ownerCalls; }, owner);

    event.Publish(AppMenuItem::ContextMenuOpen);
    event.Publish(AppMenuItem::LeftKey);
    delete owner;  // the subscription does not keep its subscriber alive
    event.Publish(AppMenuItem::ContextMenuClosed);
    event.Unsubscribe(token);
    EXPECT_FALSE(event.Contains(token));
    event.Publish(AppMenuItem::MenuEventSubscribe);

    EXPECT_EQ(seen, (std::vector<AppMenuItem>{AppMenuItem::ContextMenuOpen, AppMenuItem::LeftKey,
                                              AppMenuItem::ContextMenuClosed}));
    EXPECT_EQ(ownerCalls, 2);
}

TEST(InputEvents, PayloadsTravelWhole) {
    EventAggregator aggregator;
    int keyEvents = 0;
    aggregator.GetEvent<ShortCutKeyEvent>().Subscribe([&keyEvents] { ++keyEvents; });
    aggregator.GetEvent<ShortCutKeyEvent>().Publish();
    EXPECT_EQ(keyEvents, 1);

    ShortcutEventArgs shortcut;
    aggregator.GetEvent<ShortCutEvent>().Subscribe([&shortcut](const ShortcutEventArgs& args) { shortcut = args; });
    aggregator.GetEvent<ShortCutEvent>().Publish(ShortcutEventArgs{90, AppMenuItem::ZoomIn});
    EXPECT_EQ(shortcut.KeyCode, 90);
    EXPECT_EQ(shortcut.MenuItem, AppMenuItem::ZoomIn);

    ZoomShortcutEventArgs zoom;
    aggregator.GetEvent<ZoomShortCutEvent>().Subscribe([&zoom](const ZoomShortcutEventArgs& args) { zoom = args; });
    aggregator.GetEvent<ZoomShortCutEvent>().Publish(ZoomShortcutEventArgs{AppMenuItem::ZoomOut});
    EXPECT_EQ(zoom.MenuItem, AppMenuItem::ZoomOut);
}

TEST(InputEvents, HandlerMayUnsubscribeWhilePublishing) {
    RightClickEvent event;
    SubscriptionToken token;
    int calls = 0;
    token = event.Subscribe([&](const AppMenuItem&) {
        ++calls;
        event.Unsubscribe(token);
    });
    event.Publish(AppMenuItem::RightKey);
    event.Publish(AppMenuItem::RightKey);
    EXPECT_EQ(calls, 1);
}
