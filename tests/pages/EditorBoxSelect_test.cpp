// Box select on the real editor page offscreen, driven by the mouse and by
// touch: the band selects what lies wholly inside it on every road into the
// mode (the bar's button, the menu entry, after another tool), whichever way
// it is drawn, starting on an element, over the rulers, with a group or
// another element selected and with multiple selection on.
#include "EditorPageFixture.h"

#include "document/ICraftingDocumentElement.h"

#include <QPointingDevice>

#include <functional>
#include <set>
#include <string>

namespace {

// Three squares of 40 mm, the first two grouped, on a 300 x 200 mm sheet;
// the third lower.
std::shared_ptr<document::ICraftingDocument> BoxDesign() {
    const auto square = [](int left, int top, const char* id) {
        const std::string l = std::to_string(left), r = std::to_string(left + 40);
        const std::string t = std::to_string(top), b = std::to_string(top + 40);
        return "<path name=\"" + std::string(id) + "\" crafting-type=\"print\" fill=\"#2040d0\" stroke=\"none\" "
               "material-color=\"#ffffff\" d=\"M" + l + " " + t + " L" + r + " " + t + " L" + r + " " + b + " L" +
               l + " " + b + " Z\" />";
    };
    return testing_support::KyxDesign("<g name=\"pair\">" + square(30, 80, "a") + square(90, 80, "b") + "</g>" +
                                      square(190, 125, "c"));
}

class EditorBoxSelectTest : public testing_support::EditorPageTest {
protected:
    void SetUp() override {
        Open(BoxDesign());
        harness.Settle();
        QTest::qWait(250); // the page drops input within 200 ms of its start
    }
    QPointF Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    // The ids of the selected leaves.
    std::set<std::string> Selected() {
        std::set<std::string> ids;
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            if (element->IsSelected())
                ids.insert(element->Name().value_or("?"));
        return ids;
    }
    void Pause() {
        QTest::qWait(260);
        harness.Settle();
    }
    // A mouse band between two window points in steps.
    void MouseBand(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(&harness.Window(), Qt::LeftButton, modifiers, from.toPoint());
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&harness.Window(), (from + (to - from) * i / 10.0).toPoint());
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, modifiers, to.toPoint());
        Pause();
    }
    void TouchBand(QPointF from, QPointF to) {
        static QPointingDevice* screen = QTest::createTouchDevice();
        QTest::touchEvent(&harness.Window(), screen).press(0, from.toPoint());
        for (int i = 1; i <= 10; ++i)
            QTest::touchEvent(&harness.Window(), screen).move(0, (from + (to - from) * i / 10.0).toPoint());
        QTest::touchEvent(&harness.Window(), screen).release(0, to.toPoint());
        Pause();
    }
    void Tap(gfx::Point document) {
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, Scene(document).toPoint());
        Pause();
    }
};

TEST_F(EditorBoxSelectTest, TheBandSelectsWhatItHoldsOnEveryRoad) {
    struct Road {
        const char* name;
        std::function<void()> before; // ends in box select mode
        std::function<void()> band;
        std::set<std::string> expected;
    };
    const auto button = [&] {
        harness.Click(Button("BoxSelect"));
        Pause();
    };
    const auto aroundC = [&] { MouseBand(Scene({180, 115}), Scene({240, 175})); };
    const std::vector<Road> roads{
        {"the bar's button", button, aroundC, {"c"}},
        {"the menu entry", [&] { Vm()->OnBoxSelect(); }, aroundC, {"c"}},
        {"bottom right to top left", button, [&] { MouseBand(Scene({240, 175}), Scene({180, 115})); }, {"c"}},
        {"after zoom to rectangle",
         [&] {
             harness.Click(Button("ZoomToRectangle"));
             Pause();
             button();
         },
         aroundC, {"c"}},
        {"with another element selected",
         [&] {
             Tap({210, 145});
             button();
         },
         [&] { MouseBand(Scene({20, 70}), Scene({140, 130})); }, {"a", "b"}},
        {"with the group selected",
         [&] {
             Tap({50, 100});
             button();
         },
         aroundC, {"c"}},
        {"starting on an element", button, [&] { MouseBand(Scene({100, 118}), Scene({245, 175})); }, {"c"}},
        {"over the left ruler", button,
         [&] {
             const QPointF end = Scene({240, 175});
             MouseBand(QPointF(Canvas()->mapToScene(QPointF(80, 0)).x(), Scene({0, 70}).y()), end);
         },
         {"a", "b", "c"}},
        {"with multiple selection on",
         [&] {
             Tap({210, 145});
             harness.Click(Button("MultipleSelect"));
             Pause();
             button();
         },
         [&] { MouseBand(Scene({20, 70}), Scene({140, 130})); }, {"a", "b", "c"}},
        {"by touch", button, [&] { TouchBand(Scene({180, 115}), Scene({240, 175})); }, {"c"}},
    };
    for (const Road& road : roads) {
        Vm()->OnSelectNone();
        if (Vm()->IsMultipleSelection())
            harness.Click(Button("MultipleSelect"));
        Pause();
        road.before();
        EXPECT_EQ(Vm()->CraftingTouchMode(), editor::CraftingTouchMode::boxSelect) << road.name;
        road.band();
        EXPECT_EQ(Selected(), road.expected) << road.name;
        EXPECT_EQ(Vm()->CraftingTouchMode(), editor::CraftingTouchMode::default_) << road.name;
        Shot(QStringLiteral("box-select-") + QString::fromLatin1(road.name).replace(' ', '-'));
    }
}

} // namespace
