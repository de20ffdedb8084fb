#include "shell/ui/StaticDefinitions.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using namespace shell;

TEST(StaticDefinitions, ScreenCoordinatesAddEveryParent) {
    QQuickItem root;
    root.setPosition({5, 7});
    QQuickItem panel;
    panel.setParentItem(&root);
    panel.setPosition({10, 20});
    QQuickItem button;
    button.setParentItem(&panel);
    button.setPosition({1.5, -2});
    EXPECT_EQ(StaticDefinitions::GetScreenCoordinates(&button), QPointF(16.5, 25));
    EXPECT_EQ(StaticDefinitions::GetScreenCoordinates(&root), QPointF(5, 7));
    EXPECT_EQ(StaticDefinitions::GetScreenCoordinates(nullptr), QPointF(0, 0));
}
