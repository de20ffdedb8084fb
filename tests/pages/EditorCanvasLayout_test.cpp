// The editor's own controls where the window is small or plain: the zoom bar
// in a row of its own leaves a shape's rotation handle free, the tool column
// shows its last group, the output page's glyphs stay inside their buttons
// and the view page shows its scroll bar while it scrolls.
#include "RightPanelPagesFixture.h"

#include "editor/canvas/EditorCanvasController.h"
#include "editor/canvas/selection/SelectionRectangleBase.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using testing_support::RightPanelPagesTest;

class EditorCanvasLayout : public RightPanelPagesTest {
protected:
    static QRectF SceneRect(const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    QRectF SceneRect(const gfx::Rect& document) {
        const gfx::Rect view = Canvas()->Controller().PaintMatrix().mapRect(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapRectToScene(QRectF(view.left / ratio, view.top / ratio, view.width() / ratio,
                                               view.height() / ratio));
    }
};

TEST_F(EditorCanvasLayout, At800x600TheZoomBarLeavesTheRotationHandleOfAShapeAtTheMatsTopFree) {
    harness.Resize({800, 600});
    Open(testing_support::KyxDesign(testing_support::Square(60, 0, 20)));
    harness.Click(Button("SelectAll"));
    Settle();
    const QQuickItem* zoomBar = Item("zoomToolbar");
    ASSERT_GT(SceneRect(zoomBar).top(), SceneRect(Item("topLeftBar")).bottom()) << "a row of its own";
    const editor::SelectionRectangleBase* box = Canvas()->Controller().SelectionRectangle();
    ASSERT_NE(box, nullptr);
    const QRectF handle = SceneRect(*box->RotationHandlePaths().front().SKPath.bounds());
    EXPECT_FALSE(SceneRect(zoomBar).intersects(handle)) << "handle " << handle.top() << ", bar to "
                                                       << SceneRect(zoomBar).bottom();
    Shot(QStringLiteral("layout-800x600-rotation-handle"));
}

// At 1280 x 800, and maximized there under a title bar and a panel, the
// column's last group shows whole above the film strip, with nothing to scroll.
TEST_F(EditorCanvasLayout, At1280x800TheToolColumnShowsItsLastGroupWhole) {
    Open(testing_support::KyxDesign(testing_support::Square(40, 40, 50)));
    for (const int height : {800, 770, 745, 700}) {
        SCOPED_TRACE(height);
        harness.Resize({1280, height});
        Settle();
        QQuickItem* column = Item("toolBar");
        const QQuickItem* last = nullptr;
        for (int group = 0; group < 4; ++group)
            if (QQuickItem* found = harness.Find(QStringLiteral("toolGroup%1").arg(group), column); Shown(found))
                last = found;
        ASSERT_NE(last, nullptr);
        EXPECT_LE(SceneRect(last).bottom(), SceneRect(column).bottom() + 0.01);
        EXPECT_LE(SceneRect(column).bottom(), SceneRect(Item("FilmStrip")).top());
        EXPECT_GE(harness.Find(QStringLiteral("toolScrollBar"))->property("size").toReal(), 1.0) << "nothing to scroll";
        Shot(QStringLiteral("layout-1280x%1-tool-column").arg(height));
    }
}

TEST_F(EditorCanvasLayout, TheOutputPagesGlyphsStayInsideTheirButtons) {
    Open(testing_support::KyxDesign(testing_support::Square(40, 40, 50)));
    ASSERT_TRUE(OpenRightPanelPage("OutputButton"));
    for (const char* name : {"manageMachinesButton", "machineInformationButton", "updateFirmwareButton"}) {
        SCOPED_TRACE(name);
        QQuickItem* button = Item(name);
        const QQuickItem* glyph = harness.Find(QStringLiteral("fontImageSource"), button);
        const QQuickItem* frame = harness.Find(QStringLiteral("btnFrame"), button);
        ASSERT_TRUE(glyph && frame);
        // The glyph's em box within the frame's border on every side.
        const qreal em = glyph->property("font").value<QFont>().pixelSize();
        const QRectF inside = SceneRect(frame).adjusted(1, 1, -1, -1);
        const QRectF box = SceneRect(glyph);
        const QRectF ink(box.center().x() - em / 2, box.center().y() - em / 2, em, em);
        EXPECT_TRUE(inside.contains(ink)) << ink.left() << "," << ink.top() << " " << ink.width() << " in "
                                          << inside.left() << "," << inside.top() << " " << inside.height();
    }
    Shots(QStringLiteral("layout-output-glyphs"));
}

// At 800 x 600 the right panel's pages that scroll show their scroll bar,
// inside the panel.
TEST_F(EditorCanvasLayout, TheViewAndOutputPagesShowTheirScrollBarWhileTheyScroll) {
    harness.Resize({800, 600});
    Open(testing_support::KyxDesign(testing_support::Square(40, 40, 50)));
    const struct {
        const char* tab;
        const char* scroll;
        const char* bar;
        const char* shot;
    } pages[] = {
        {"ViewButton", "viewScroll", "viewScrollBar", "layout-800x600-view-page"},
        {"OutputButton", "outputScroll", "outputScrollBar", "layout-800x600-output-page"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.tab);
        ASSERT_TRUE(OpenRightPanelPage(page.tab));
        const QQuickItem* scroll = Item(page.scroll);
        ASSERT_NE(scroll, nullptr);
        ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height()) << "the page scrolls at this size";
        const QQuickItem* bar = harness.Find(QString::fromLatin1(page.bar));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(Shown(bar));
        EXPECT_GT(bar->height(), 0);
        EXPECT_TRUE(SceneRect(Item("rightPanel")).contains(SceneRect(bar))) << "inside the panel";
        Shot(QString::fromLatin1(page.shot));
    }
}

} // namespace
