// Walks over real QML item trees, and the scroll-to attached property on a
// real list view.
#include "QuickHarness.h"

#include "shell/ui/ListViewExtensions.h"
#include "shell/ui/VisualTreeHelper.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace VisualTreeHelper = shell::VisualTreeHelper;
using testing_support::QuickHarness;

namespace {

class VisualTreeHelperTest : public ::testing::Test {
protected:
    QQuickItem* Make(const char* qml) {
        QQmlComponent component(&harness.Engine());
        component.setData(qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item) {
            item->setParent(harness.Window().contentItem());
            item->setParentItem(harness.Window().contentItem());
        }
        harness.Settle();
        return item;
    }

    QuickHarness harness{shell::NavigationTable()};
};

TEST_F(VisualTreeHelperTest, ChildrenComeDepthFirstInLayoutOrderAndParentsIncludeTheElementItself) {
    QQuickItem* page = Make(R"(
        import QtQuick
        import QtQuick.Controls
        Rectangle {
            objectName: "page"
            Column {
                objectName: "layout"
                Text { objectName: "first"; text: "1" }
                Row { Text { objectName: "second"; text: "2" } }
                Text { objectName: "third"; text: "3" }
            }
            TextField { objectName: "field"; y: 100 }
        })");
    ASSERT_NE(page, nullptr);
    QStringList names;
    QQuickItem* layout = harness.Find("layout");
    for (QQuickItem* text : VisualTreeHelper::GetChildren(layout, VisualTreeHelper::OfClass("QQuickText")))
        names << text->objectName();
    EXPECT_EQ(names, (QStringList{"first", "second", "third"}));

    const auto inputs = VisualTreeHelper::GetChildren(page, VisualTreeHelper::IsTextInput);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0]->objectName(), "field");

    QQuickItem* second = harness.Find("second");
    EXPECT_EQ(VisualTreeHelper::GetParent(second, VisualTreeHelper::OfClass("QQuickText")), second);
    EXPECT_EQ(VisualTreeHelper::GetParent(second, VisualTreeHelper::OfClass("QQuickColumn"))->objectName(), "layout");
    EXPECT_EQ(VisualTreeHelper::GetParent(page, VisualTreeHelper::OfClass("QQuickColumn")), nullptr);
    EXPECT_EQ(VisualTreeHelper::GetParent<QQuickItem>(second), second);
    delete page;
}

TEST_F(VisualTreeHelperTest, ScrollToPositionsTheListOnlyWhenTheValueChanges) {
    QQuickItem* list = Make(R"(
        import QtQuick
        import Stitchwork.Shell
        ListView {
            ListViewExtensions.scrollTo: 0
            width: 200; height: 200
            model: 100
            delegate: Rectangle { width: 200; height: 40 }
        })");
    ASSERT_NE(list, nullptr);
    auto contentY = [list] { return list->property("contentY").toReal(); };

    shell::ListViewExtensions::SetScrollTo(list, 50);
    EXPECT_DOUBLE_EQ(contentY(), 2000) << "item 50 at the start";

    list->setProperty("contentY", 0);
    shell::ListViewExtensions::SetScrollTo(list, 50);
    EXPECT_DOUBLE_EQ(contentY(), 0) << "the same value again does not scroll";

    shell::CollectionViewScrollItem noIndex;
    noIndex.ScrollPos = shell::ScrollToPosition::End;
    shell::ListViewExtensions::SetScrollTo(list, QVariant::fromValue(noIndex));
    EXPECT_DOUBLE_EQ(contentY(), 0) << "without an item index nothing happens";

    shell::CollectionViewScrollItem atEnd = noIndex;
    atEnd.ItemIndex = 20;
    shell::ListViewExtensions::SetScrollTo(list, QVariant::fromValue(atEnd));
    EXPECT_DOUBLE_EQ(contentY(), 21 * 40 - 200) << "item 20 at the end";
    EXPECT_EQ(shell::ListViewExtensions::GetScrollTo(list).value<shell::CollectionViewScrollItem>(), atEnd);
    delete list;
}

} // namespace
