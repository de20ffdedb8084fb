// Step and repeat on the editor offscreen, driven by clicks and keys: a click
// on another shape moves the preview and Apply or Delete then act on that
// shape, a click on the bare mat ends the mode; Apply and Cancel lie inside
// the window at the sizes a user has; undo into a preview opens the panel
// with them; and the editor's bars keep apart down to the smallest window.
#include "RightPanelPagesFixture.h"

#include "editor/viewmodel/CraftingMultiplyPanel.h"
#include "editor/viewmodel/CraftingToolbars.h"

#include "document/CraftingExtensions.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using document::ICraftingDocumentElement;
using editor::MultiplySelectionEnum;
using testing_support::RightPanelPagesTest;

// Shape A at 40..70 mm, shape B at 160..190 mm, both 30 mm high.
class EditorMultiplyRoads : public RightPanelPagesTest {
protected:
    void SetUp() override {
        harness.Resize({1280, 800});
        Open(testing_support::KyxDesign(testing_support::Square(40, 40, 30) + testing_support::Square(160, 60, 30)));
        harness.Settle();
        // The editor takes keys 200 ms after it shows.
        QTest::qWait(250);
    }

    ICraftingDocumentElement* Shape(size_t i) { return Doc().RootElement()->Children()[i].get(); }
    size_t Shapes() { return Doc().RootElement()->Children().size(); }
    QPointF MultiplyScene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    void ClickCanvasAt(gfx::Point document) {
        harness.ClickAt(MultiplyScene(document).toPoint());
        harness.Settle();
        QTest::qWait(220);
        Settle();
    }
    void MultiplyKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&harness.Window(), key, modifiers);
        harness.Settle();
        QTest::qWait(220);
    }
    // The right panel's page of the top-right tab, opened unless it shows.
    bool ShowPanelPage(const char* tab) {
        const editor::ToolbarItems* open = Vm()->Toolbars()->SelectedTopRightItem();
        return (open && open->ItemClassID() == QLatin1String(tab)) || OpenRightPanelPage(tab);
    }
    // Shape A selected by a click, Multiply › Horizontal, 3 repeats.
    void RepeatShapeAHorizontally() {
        ClickCanvasAt({55, 55});
        ASSERT_TRUE(Shape(0)->IsSelected());
        ASSERT_TRUE(ShowPanelPage("MultiplyButton"));
        Vm()->Multiply()->SetHorizontalRepeats(3);
        Click("multiply_MultiplyHorizontal");
        NextTap();
        ASSERT_EQ(Vm()->Multiply()->MultiplySelectionState(), MultiplySelectionEnum::Horizontal);
        ASSERT_TRUE(Shape(0)->ForMultiply());
    }
    QRectF InWindow(const char* name) const {
        const QQuickItem* item = harness.FindShown(QString::fromLatin1(name));
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    // Shown, whole, inside the window and inside the right panel.
    void ExpectInSight(const char* name) {
        SCOPED_TRACE(name);
        const QRectF rect = InWindow(name);
        ASSERT_FALSE(rect.isEmpty());
        const QRectF window(0, 0, harness.Window().width(), harness.Window().height());
        EXPECT_TRUE(window.contains(rect)) << rect.bottom() << " in a window " << window.height() << " high";
        EXPECT_TRUE(InWindow("rightPanel").contains(rect)) << "below the panel's lower edge";
    }
    std::vector<double> Lefts() {
        std::vector<double> lefts;
        for (ICraftingDocumentElement* element : Doc().Elements()) {
            const std::vector<ICraftingDocumentElement*> one{element};
            lefts.push_back(std::round(document::CraftingExtensions::CalculateTotalTransformedBounds(one)->left));
        }
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    }
};

TEST_F(EditorMultiplyRoads, AClickOnAnotherShapeMovesThePreviewAndApplyAndDeleteActOnWhatIsSelected) {
    struct Row {
        const char* road;
        std::function<void()> act;
        std::vector<double> lefts; // every element's left edge afterwards, in millimetres
        bool panelLeftOpen;        // Apply and Cancel still show
    };
    const Row rows[] = {
        {"B clicked, then Apply",
         [this] {
             ClickCanvasAt({175, 75});
             Click("multiplyApply");
         },
         {40, 160, 260, 360}, false},
        {"B clicked, then Delete",
         [this] {
             ClickCanvasAt({175, 75});
             MultiplyKey(Qt::Key_Delete);
         },
         {40}, false},
        {"the bare mat clicked", [this] { ClickCanvasAt({110, 150}); }, {40, 160}, false},
        {"B clicked", [this] { ClickCanvasAt({175, 75}); }, {40, 160}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.road);
        RepeatShapeAHorizontally();
        const int undos = Undos();
        row.act();
        harness.Settle();
        for (size_t i = 0; i < Shapes(); ++i)
            EXPECT_EQ(Shape(i)->ForMultiply(), Shape(i)->IsSelected() && row.panelLeftOpen) << "shape " << i;
        EXPECT_EQ(Lefts(), row.lefts);
        EXPECT_EQ(Shown("multiplyApply"), row.panelLeftOpen);
        EXPECT_EQ(Shown("multiplyCancel"), row.panelLeftOpen);
        EXPECT_EQ(Shown("NoMultiplySelected"), !row.panelLeftOpen);
        if (row.panelLeftOpen) {
            Shot(QStringLiteral("multiply-follows-the-click"));
            Click("multiplyCancel");
        }
        // Back to two shapes, none repeating.
        while (Undos() > undos - 1 && Vm()->UndoIsAvailable())
            Vm()->OnUndo();
        Vm()->OnSelectNone();
        harness.Settle();
        ASSERT_EQ(Shapes(), 2u);
    }
}

TEST_F(EditorMultiplyRoads, ApplyAndCancelLieInsideTheWindowAtEverySize) {
    RepeatShapeAHorizontally();
    for (const char* tab : {"multiply_MultiplyHorizontal", "multiply_MultiplyTiles"}) {
        Click(tab);
        NextTap();
        for (const QSize size : {QSize(1280, 800), QSize(1024, 768), QSize(800, 600)}) {
            SCOPED_TRACE(testing::Message() << tab << " " << size.width() << "x" << size.height());
            harness.Resize(size);
            harness.Settle();
            ExpectInSight("multiplyApply");
            ExpectInSight("multiplyCancel");
            Shot(QStringLiteral("multiply-panel-%1-%2x%3").arg(QLatin1String(tab).mid(9)).arg(size.width()).arg(size.height()));
        }
        harness.Resize({1280, 800});
    }
    // Tiles at 800 x 600 are taller than their place: they scroll, Apply stays.
    harness.Resize({800, 600});
    harness.Settle();
    QQuickItem* scroll = harness.FindShown(QStringLiteral("multiplyScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
    const size_t before = Doc().Elements().toVector().size();
    Click("multiplyApply");
    EXPECT_EQ(Doc().Elements().toVector().size(), before + 5) << "three by two";
}

// Multiply › Horizontal, Repeats 5, Size 40 mm, Apply, then more editing; each
// undo that brings a preview back shows the multiply panel with Apply and
// Cancel, and both still act.
TEST_F(EditorMultiplyRoads, UndoIntoAPreviewShowsTheMultiplyPanelWithItsButtons) {
    RepeatShapeAHorizontally();
    Vm()->Multiply()->SetHorizontalRepeats(5);
    Vm()->Multiply()->SetHorizontalSize(40);
    Click("multiplyApply");
    ASSERT_EQ(Doc().Elements().toVector().size(), 6u);
    ASSERT_TRUE(ShowPanelPage("EditButton"));
    ClickCanvasAt({175, 75});
    MultiplyKey(Qt::Key_Delete);

    int previews = 0;
    while (Vm()->UndoIsAvailable()) {
        MultiplyKey(Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(200); // the panel's fade
        harness.Settle();
        const bool preview = Vm()->Multiply()->MultiplySelectionState() != MultiplySelectionEnum::None;
        if (!preview)
            continue;
        ++previews;
        SCOPED_TRACE(testing::Message() << "undo with " << Undos() << " left");
        EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem()->ItemClassID(), QStringLiteral("MultiplyButton"));
        ExpectInSight("multiplyApply");
        ExpectInSight("multiplyCancel");
        if (previews == 1)
            Shot(QStringLiteral("multiply-undo-into-preview"));
        // Back to the Edit panel for the next undo, as the user who went on editing.
        ASSERT_TRUE(ShowPanelPage("EditButton"));
    }
    EXPECT_EQ(previews, 3) << "before the Apply, before the size and before the repeats";

    // Redo into the preview, then Cancel and Apply each do their work.
    Vm()->OnRedo();
    Vm()->OnRedo();
    harness.Settle();
    QTest::qWait(200);
    ASSERT_TRUE(Shown("multiplyCancel"));
    Click("multiplyCancel");
    EXPECT_EQ(Vm()->Multiply()->MultiplySelectionState(), MultiplySelectionEnum::None);
    Vm()->OnUndo();
    harness.Settle();
    QTest::qWait(200);
    ASSERT_TRUE(Shown("multiplyApply"));
    Click("multiplyApply");
    EXPECT_EQ(Doc().Elements().toVector().size(), 3u + 1u) << "three of A, and B";
}

// The top-left bar, the zoom bar, the top-right bar, the tool column, the
// right panel and the film strip never cover one another, down to the window
// an 800 x 600 screen leaves.
TEST_F(EditorMultiplyRoads, TheEditorsBarsKeepApartDownToTheSmallestWindow) {
    const char* bars[] = {"homeButtonFrame", "topLeftBar", "zoomToolbar", "topRightBar", "toolBar", "rightPanel",
                          "FilmStrip"};
    ASSERT_TRUE(ShowPanelPage("MultiplyButton"));
    for (const bool strip : {false, true}) {
        if (Vm()->Filmstrip()->ShowFilmStrip() != strip)
            Vm()->Filmstrip()->OnToggleShowFilmStrip();
        QTest::qWait(300); // the strip's slide
        for (const QSize size : {QSize(1280, 800), QSize(1024, 768), QSize(800, 600), QSize(800, 560)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (strip ? " strip" : ""));
            harness.Resize(size);
            harness.Settle();
            QTest::qWait(300);
            harness.Settle();
            for (size_t i = 0; i < std::size(bars); ++i) {
                const QRectF a = InWindow(bars[i]);
                ASSERT_FALSE(a.isEmpty()) << bars[i];
                EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(a)) << bars[i];
                for (size_t j = i + 1; j < std::size(bars); ++j)
                    EXPECT_FALSE(a.intersects(InWindow(bars[j]))) << bars[i] << " and " << bars[j];
            }
            Shot(QStringLiteral("editor-bars-%1x%2%3").arg(size.width()).arg(size.height()).arg(strip ? "-strip" : ""));
        }
    }
    // Zoom In, reached where it now sits, zooms.
    harness.Resize({800, 600});
    harness.Settle();
    const float scale = Canvas()->Controller().PaintMatrix().getScaleX();
    QQuickItem* zoomIn = harness.Find(QStringLiteral("bar_ZoomIn"), harness.Find(QStringLiteral("zoomToolbar")));
    ASSERT_NE(zoomIn, nullptr);
    harness.Click(zoomIn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Canvas()->Controller().PaintMatrix().getScaleX() > scale; }, 2000));
}

} // namespace
