// The transform tab on a multiple selection, the no-selection page and help
// mode over the right panel's pages, on the editor offscreen: typed sizes
// and percentages held to their limits, the lock, a burst of angle steps
// giving one turn, quarter turns wrapping, flips, a new selection's angle
// only shown, the project's name, and each labelled control's help topic.
#include "RightPanelPagesFixture.h"

#include "controls/help/HelpView.h"
#include "document/CraftingExtensions.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <vector>

#include "TestPagesPlugin.h"

namespace {

using testing_support::RightPanelPagesTest;
using testing_support::Square;

class TransformTab : public RightPanelPagesTest {
protected:
    // Two 50 mm squares side by side, 130 x 50 mm together, both selected.
    void OpenTransform() {
        Open(testing_support::KyxDesign(Square(20, 20, 50) + Square(100, 20, 50) + Square(20, 120, 40)));
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
        SelectBoth();
        Click("multiOrGroupTab4");
        ASSERT_TRUE(Shown("multiTransformPanel"));
    }
    void SelectBoth() {
        Vm()->SetSelectedElement(Child(0), false);
        Vm()->SetSelectedElement(Child(1), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("multipleSelectionPanel"); }, 5000));
        harness.Settle();
    }
    document::ICraftingDocumentElement* Child(std::size_t index) {
        return Doc().RootElement()->Children()[index].get();
    }
    gfx::Rect SelectedBounds() {
        std::vector<document::ICraftingDocumentElement*> selected;
        for (document::ICraftingDocumentElement* element : Doc().SelectedObjects())
            selected.push_back(element);
        return document::CraftingExtensions::CalculateTotalTransformedBounds(selected).value_or(gfx::Rect{});
    }
    // Past the view model's 200 ms debounce.
    void Debounce() {
        QTest::qWait(350);
        harness.Settle();
    }
};

TEST_F(TransformTab, TypedSizesAndPercentagesAreHeldToTheirLimits) {
    OpenTransform();
    EXPECT_NEAR(Vm()->Transform()->SelectionWidthInMm(), 130, 1e-3);
    // The whole length shows, unscrolled.
    QQuickItem* widthText = harness.Find(QStringLiteral("Text"), Item("transformWidth"));
    EXPECT_EQ(widthText->property("text").toString(), QStringLiteral("130.0 mm"));
    EXPECT_LE(widthText->property("contentWidth").toDouble() + 4, widthText->width());
    Shots(QStringLiteral("transform-tab"));
    struct Typed {
        const char* input;
        const char* text;
        double value;
    };
    for (const Typed& t : {Typed{"transformWidth", "0", 0.1}, Typed{"transformWidth", "5000", 1000},
                           Typed{"transformHeight", "0", 0.1}, Typed{"transformWidthPercentage", "0", 1},
                           Typed{"transformHeightPercentage", "2000", 1600}}) {
        SCOPED_TRACE(std::string(t.input) + " " + t.text);
        TypeInto(Item(t.input), QString::fromLatin1(t.text));
        const QString input = QString::fromLatin1(t.input);
        const editor::CraftingTransformPanel& transform = *Vm()->Transform();
        const double value = input == QLatin1String("transformWidth")             ? transform.SelectionWidthInMm()
                             : input == QLatin1String("transformHeight")           ? transform.SelectionHeightInMm()
                             : input == QLatin1String("transformWidthPercentage") ? transform.SelectionWidthPercentage()
                                                                                   : transform.SelectionHeightPercentage();
        EXPECT_NEAR(value, t.value, 1e-6);
        Debounce();
    }
}

TEST_F(TransformTab, TheLockKeepsProportionsAndTurnsAndFlipsAreOneStepEach) {
    OpenTransform();
    const gfx::Rect start = SelectedBounds();
    ASSERT_GT(start.width(), 0);

    // Locked (the default): twice the width gives twice the height, one step.
    int undos = Undos();
    TypeInto(Item("transformWidth"), QString::number(2 * Vm()->Transform()->SelectionWidthInMm()));
    Debounce();
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_NEAR(SelectedBounds().height(), 2 * start.height(), 0.5);
    EXPECT_NEAR(Vm()->Transform()->SelectionHeightPercentage(), 200, 0.5);

    // Unlocked: the switch alone changes no size; the width then goes alone.
    const double height = Vm()->Transform()->SelectionHeightInMm();
    Click("transformLock");
    EXPECT_FALSE(Vm()->Transform()->TransformLockProportions());
    EXPECT_DOUBLE_EQ(Vm()->Transform()->SelectionHeightInMm(), height);
    EXPECT_EQ(Undos(), undos + 1);
    TypeInto(Item("transformWidth"), QString::number(start.width(), 'f', 1));
    Debounce();
    EXPECT_NEAR(SelectedBounds().height(), 2 * start.height(), 0.5);
    EXPECT_NEAR(SelectedBounds().width(), start.width(), 1.5);

    // A burst of angle steps: one turn, 200 ms after the last.
    undos = Undos();
    QQuickItem* plus = harness.Find(QStringLiteral("PlusButton"), Item("transformRotation"));
    for (int i = 0; i < 3; ++i)
        harness.Click(plus);
    const double angle = Vm()->Transform()->TransformRotation();
    EXPECT_GT(angle, 0);
    EXPECT_EQ(Undos(), undos);
    Debounce();
    EXPECT_EQ(Undos(), undos + 1);

    // Quarter turns wrap past 180 degrees, each its own step, shown at once.
    Vm()->SelectNoneAndRefreshUI();
    SelectBoth();
    EXPECT_DOUBLE_EQ(Vm()->Transform()->TransformRotation(), 0);
    undos = Undos();
    const double expected[] = {45, 90, 135, 180, -135};
    for (const double degrees : expected) {
        Click("transformRotate45");
        EXPECT_DOUBLE_EQ(Vm()->Transform()->TransformRotation(), degrees);
    }
    EXPECT_EQ(Undos(), undos + 5);
    EXPECT_TRUE(TextIn(Item("transformRotation")).startsWith(QStringLiteral("-135.0")))
        << TextIn(Item("transformRotation")).toStdString();
    Click("transformRotate90");
    EXPECT_DOUBLE_EQ(Vm()->Transform()->TransformRotation(), -45);
    Debounce();
    EXPECT_EQ(Undos(), undos + 6);

    // Flips: one step each.
    for (const char* flip : {"transformFlipLeftRight", "transformFlipUpDown"}) {
        const int before = Undos();
        Click(flip);
        Debounce();
        EXPECT_EQ(Undos(), before + 1) << flip;
    }

    // A new selection shows its own angle and turns nothing.
    undos = Undos();
    const gfx::Rect third = document::CraftingExtensions::CalculateTotalTransformedBounds(
                                std::vector<document::ICraftingDocumentElement*>{Child(2)})
                                .value();
    Vm()->SelectNoneAndRefreshUI();
    Vm()->SetSelectedElement(Child(2), false);
    Vm()->SetSelectedElement(Child(0), true);
    harness.Settle();
    EXPECT_DOUBLE_EQ(Vm()->Transform()->TransformRotation(), 0);
    EXPECT_TRUE(TextIn(Item("transformRotation")).startsWith(QStringLiteral("0.0")));
    Debounce();
    EXPECT_EQ(Undos(), undos);
    const gfx::Rect after = document::CraftingExtensions::CalculateTotalTransformedBounds(
                                std::vector<document::ICraftingDocumentElement*>{Child(2)})
                                .value();
    EXPECT_EQ(after, third);
}

TEST_F(TransformTab, ThePercentagesFollowACornerHandleAsTheyFollowTyping) {
    struct Case {
        const char* name;
        bool locked;
        float inwardX, inwardY; // the handle's move towards the far corner, a share of the box's sides
    } cases[] = {
        {"locked", true, 0.3f, 0.3f},
        {"unlocked", false, 0.4f, 0.1f},
    };
    OpenTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected afresh: the percentages count from the size it has now.
        Vm()->SelectNoneAndRefreshUI();
        SelectBoth();
        ASSERT_TRUE(Shown("multiTransformPanel"));
        const double baseWidth = Vm()->Transform()->SelectionWidthInMm();
        const double baseHeight = Vm()->Transform()->SelectionHeightInMm();
        if (Vm()->Transform()->TransformLockProportions() != c.locked)
            Click("transformLock");
        ASSERT_EQ(Vm()->Transform()->TransformLockProportions(), c.locked);
        TypeInto(Item("transformWidth"), QStringLiteral("200"));
        Debounce();
        const double typed = std::nearbyint(200.0 / baseWidth * 1000) / 10;
        ASSERT_NEAR(Vm()->Transform()->SelectionWidthPercentage(), typed, 1e-9);
        EXPECT_NEAR(Vm()->Transform()->SelectionHeightPercentage(), c.locked ? typed : 100.0, 1e-9);

        // The bottom-left handle (the right panel covers the right ones) dragged inwards.
        const int undos = Undos();
        auto* box = Canvas()->Controller().SelectionRectangle();
        ASSERT_TRUE(box);
        gfx::Point corner, far;
        for (const auto& [type, point] : box->CornerPathsAndTypes()) {
            if (type == editor::PathHandleType::scaleLeftBottom)
                corner = point;
            if (type == editor::PathHandleType::scaleRightTop)
                far = point;
        }
        const auto scene = [this](gfx::Point document) {
            const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
            const qreal ratio = harness.Window().effectiveDevicePixelRatio();
            return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
        };
        const QPoint from = scene(corner);
        const QPoint to =
            scene({corner.x + (far.x - corner.x) * c.inwardX, corner.y + (far.y - corner.y) * c.inwardY});
        QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&harness.Window(), from + (to - from) * i / 10, 5);
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, to, 5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == undos + 1; }, 5000));
        harness.Settle();

        const gfx::Rect bounds = SelectedBounds();
        const double width = std::nearbyint(bounds.width() / baseWidth * 1000) / 10;
        const double height = std::nearbyint(bounds.height() / baseHeight * 1000) / 10;
        ASSERT_LT(width, typed - 10) << "the handle made the selection narrower";
        EXPECT_NEAR(Vm()->Transform()->SelectionWidthPercentage(), width, 0.5);
        EXPECT_NEAR(Vm()->Transform()->SelectionHeightPercentage(), height, 0.5);
        // The boxes show it, in the page's own words.
        const QString shownWidth = TextIn(Item("transformWidthPercentage"));
        const QString shownHeight = TextIn(Item("transformHeightPercentage"));
        EXPECT_TRUE(shownWidth.startsWith(QString::number(Vm()->Transform()->SelectionWidthPercentage(), 'f', 1)))
            << shownWidth.toStdString();
        EXPECT_TRUE(shownHeight.startsWith(QString::number(Vm()->Transform()->SelectionHeightPercentage(), 'f', 1)))
            << shownHeight.toStdString();
        Shots(QStringLiteral("transform-percentages-after-a-handle-") + QLatin1String(c.name));
    }
}

TEST_F(TransformTab, NoSelectionShowsTheProjectNameAndFollowsARename) {
    Open(testing_support::KyxDesign(Square(20, 20, 50)));
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    ASSERT_TRUE(Shown("CraftingNoSelection"));
    EXPECT_EQ(TextOf("noSelectionHeading"), QStringLiteral("Project Name"));
    EXPECT_EQ(TextOf("projectName"), QStringLiteral("Untitled"));
    Vm()->SetProjectName(QStringLiteral("Garden Sign"));
    harness.Settle();
    EXPECT_EQ(TextOf("projectName"), QStringLiteral("Garden Sign"));
    Shots(QStringLiteral("no-selection-page"));
}

// In help mode a click on every control carrying a topic shows that topic.
TEST_F(TransformTab, HelpModeShowsEachControlsTopic) {
    harness.Resize({1600, 1500});
    SaveMachines(QStringLiteral(R"([{"machineName":"Alpha"}])"));
    Open(testing_support::KyxDesign(Square(20, 20, 50) + Square(100, 20, 50)));
    struct Page {
        const char* tab;
        const char* root;
    };
    for (const Page& p : {Page{"OutputButton", "CraftingOutputPanel"}, Page{"ViewButton", "CraftingViewPanel"},
                          Page{"EditButton", "CraftingNoSelection"}, Page{"EditButton", "multiTransformPanel"}}) {
        SCOPED_TRACE(p.root);
        // The edit page stays open for the transform tab: a second click would close it.
        if (QLatin1String(p.root) != QLatin1String("multiTransformPanel")) {
            ASSERT_TRUE(OpenRightPanelPage(p.tab));
        } else {
            Vm()->SetSelectedElement(Child(0), false);
            Vm()->SetSelectedElement(Child(1), true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("multipleSelectionPanel"); }, 5000));
            harness.Settle();
            Click("multiOrGroupTab4");
        }
        QQuickItem* root = Item(p.root);
        ASSERT_TRUE(Shown(root));
        std::vector<QQuickItem*> labelled;
        std::vector<QQuickItem*> queue{root};
        while (!queue.empty()) {
            QQuickItem* item = queue.back();
            queue.pop_back();
            if (!item->isVisible())
                continue;
            if (!controls::HelpView::GetID(item).isEmpty())
                labelled.push_back(item);
            for (QQuickItem* child : item->childItems())
                queue.push_back(child);
        }
        EXPECT_FALSE(labelled.empty());
        for (QQuickItem* item : labelled) {
            const QString topic = controls::HelpView::GetID(item);
            SCOPED_TRACE(topic.toStdString());
            Vm()->Toolbars()->SetIsHelpModeActivated(true);
            harness.Settle();
            const int before = Opened("HelpButtonDialog");
            harness.Click(item);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Opened("HelpButtonDialog") == before + 1; }, 3000));
            EXPECT_EQ(opened["HelpButtonDialog"]->lastParameters.GetValue<QString>(
                          QStringLiteral("HelpButtonDialogIdUrlKey")),
                      topic);
            Back();
        }
    }
    Vm()->Toolbars()->SetIsHelpModeActivated(false);
}

} // namespace
