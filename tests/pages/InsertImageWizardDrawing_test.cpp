// The insert-image wizard with an SVG its renderer takes seconds over, in an
// offscreen window driven by clicks: zooming keeps the window answering while
// the preview's raster is made on a worker, shows the last one scaled
// meanwhile and the sharp one once made; closing the wizard while one is made
// leaves nothing that touches the page.
#include "BigDesigns.h"
#include "InsertImageWizardFixture.h"
#include "SlowDrawings.h"

#include "gfx/DetachedWork.h"
#include "gfx/SvgPicture.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace {

using wizardtest::InsertImageFileType;
using wizardtest::InsertImagePageViewModel;
using wizardtest::SelectedInsertImageEnum;
using testing_support::SlowEnoughStripSvg;

const QColor kStripSquareBlue(0x20, 0x40, 0xd0);

bool NearColour(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

struct StripEdge {
    int blue = 0;    // pixels of the square
    int between = 0; // neither the checker's nor the square's: its edge's width
};

// Along the frame's middle row, from its left to short of the busy sign in its middle.
StripEdge EdgeAcross(const QImage& shot, const QRect& frame) {
    const QColor first = QColor::fromRgba(editor::InsertImagePreviewItem::CheckerFirst);
    const QColor second = QColor::fromRgba(editor::InsertImagePreviewItem::CheckerSecond);
    StripEdge edge;
    const int y = frame.center().y();
    for (int x = frame.left() + 4; x < frame.center().x() - 40; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (NearColour(c, kStripSquareBlue))
            ++edge.blue;
        else if (!NearColour(c, first) && !NearColour(c, second))
            ++edge.between;
    }
    return edge;
}

class WizardDrawingTest : public wizardtest::InsertImageWizardFixture {
protected:
    // The drawings here are slow on purpose: on a loaded machine the usual limit could end one.
    struct RoomyDrawingLimits {
        gfx::SvgDrawLimits before = gfx::CurrentSvgDrawLimits();
        RoomyDrawingLimits() {
            gfx::SvgDrawLimits roomy = before;
            roomy.time = std::chrono::seconds(60);
            gfx::SetSvgDrawLimits(roomy);
        }
        ~RoomyDrawingLimits() { gfx::SetSvgDrawLimits(before); }
    } roomyDrawingLimits;

    editor::InsertImagePreviewItem* Canvas() {
        return qobject_cast<editor::InsertImagePreviewItem*>(OnTop("canvasViewImage"));
    }
    bool Shown(const char* name) {
        QQuickItem* item = OnTop(name);
        return item && item->isVisible();
    }
    // The wizard on the drawing, its first raster shown.
    editor::InsertImagePreviewItem* OpenDrawing(const QByteArray& svg, SelectedInsertImageEnum option) {
        if (!Open(InsertImageFileType::SVG, svg, option))
            return nullptr;
        editor::InsertImagePreviewItem* canvas = Canvas();
        if (!canvas || !QTest::qWaitFor([canvas] { return canvas->HasInitializedImage(); }, 20000))
            return nullptr;
        return canvas;
    }
    QRect Frame() {
        QQuickItem* frame = OnTop("previewFrame");
        return frame ? frame->mapRectToScene(frame->boundingRect()).toRect() : QRect();
    }
    // The window once the preview has drawn what it shows now.
    QImage ShotOfNow(editor::InsertImagePreviewItem* canvas, const QString& name) {
        EXPECT_TRUE(QTest::qWaitFor([canvas] { return !canvas->IsRendering(); }, 10000));
        harness->Settle();
        return harness->Screenshot(name);
    }
};

TEST_F(WizardDrawingTest, ZoomingIntoASlowDrawingKeepsTheWindowAnsweringAndThenShowsItSharp) {
    const QByteArray svg = SlowEnoughStripSvg();
    editor::InsertImagePreviewItem* canvas = OpenDrawing(svg, SelectedInsertImageEnum::PrintAndCut);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return !canvas->Busy(); }, 30000));
    const float fitted = canvas->RasterDensity();
    ASSERT_GT(fitted, 10);
    const qint64 drawMs =
        testing_support::MillisecondsOf([&] { (void)canvas->SvgPicture()->GetPictureAt(3 * fitted); });
    ASSERT_GE(drawMs, 600) << "the drawing is too quick to show a wait";

    // Twenty zoom steps to 3: each click comes back at once.
    int ticksWhileDrawn = 0;
    testing_support::WindowStallWatch watch([&] {
        if (!canvas->Busy())
            return false;
        ++ticksWhileDrawn;
        return true;
    });
    qint64 longestClick = 0;
    for (int i = 0; i < 20; ++i)
        longestClick = std::max(longestClick, testing_support::MillisecondsOf([&] { Click("zoomInGlyph"); }));
    EXPECT_FLOAT_EQ(canvas->CurrentScaleLevel(), 3.0f);
    EXPECT_LT(longestClick, drawMs / 2) << "a zoom click waited for the drawing (" << drawMs << " ms)";
    EXPECT_TRUE(canvas->Busy()) << "the raster of the new zoom is being made";
    EXPECT_TRUE(Shown("previewBusy"));

    // Meanwhile the last raster shows, enlarged three times: its edges soft.
    const QImage soft = ShotOfNow(canvas, QStringLiteral("insert-image-drawing-zoomed-soft"));
    if (canvas->Busy()) {
        const StripEdge edge = EdgeAcross(soft, Frame());
        EXPECT_GT(edge.blue, 20) << "the square shows";
        EXPECT_GE(edge.between, 3) << "enlarged, not drawn anew";
    }

    ASSERT_TRUE(QTest::qWaitFor([canvas] { return !canvas->Busy(); }, 60000));
    EXPECT_LT(watch.Stop(), drawMs / 2) << "the window waited for the drawing (" << drawMs << " ms)";
    EXPECT_GE(ticksWhileDrawn, 10) << "the window's timer ticked while the raster was made";
    EXPECT_FALSE(Shown("previewBusy"));
    EXPECT_NEAR(canvas->RasterDensity(), 3 * fitted, 0.01f * fitted);
    const StripEdge sharp = EdgeAcross(ShotOfNow(canvas, QStringLiteral("insert-image-drawing-zoomed-sharp")), Frame());
    EXPECT_GT(sharp.blue, 20) << "the square shows";
    EXPECT_LE(sharp.between, 2) << "drawn at the new scale";
}

// Cancel, Escape and OK (the option Print inserts at once) while the raster
// of a zoom is made: the page goes at once, the work ends on its own, and
// its end changes nothing on the window.
TEST_F(WizardDrawingTest, ClosingTheWizardWhileItsDrawingIsMadeLeavesNothingRunningForIt) {
    const QByteArray svg = SlowEnoughStripSvg();
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"cancel", [&] { Click("optionsCancel"); }},
        {"escape", [&] { QTest::keyClick(&harness->Window(), Qt::Key_Escape); }},
        {"insert", [&] { Click("optionsOk"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QPointer<editor::InsertImagePreviewItem> canvas = OpenDrawing(svg, SelectedInsertImageEnum::Print);
        ASSERT_NE(canvas, nullptr);
        for (int i = 0; i < 20; ++i)
            Click("zoomInGlyph");
        ASSERT_TRUE(canvas->Busy());
        if (QLatin1String(way.way) == QLatin1String("cancel")) {
            // The busy sign over the preview, in both themes.
            for (const auto theme : {shell::AppTheme::Dark, shell::AppTheme::Light}) {
                harness->SetTheme(theme);
                harness->Screenshot(QStringLiteral("insert-image-drawing-busy-%1")
                                        .arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
            }
        }
        way.close();
        ASSERT_TRUE(BackAtOpener());
        EXPECT_EQ(opener->lastParameters.ContainsKey(QStringLiteral("InsertImageResult")),
                  QLatin1String(way.way) == QLatin1String("insert"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.isNull(); }, 5000)) << "the page went";
        const QImage left = harness->Screenshot(QStringLiteral("insert-image-drawing-left-%1").arg(way.way));
        ASSERT_TRUE(QTest::qWaitFor([] { return gfx::DetachedWork::Running() == 0; }, 60000));
        QCoreApplication::sendPostedEvents();
        harness->Settle();
        EXPECT_TRUE(harness->Screenshot(QStringLiteral("insert-image-drawing-after-%1").arg(way.way)) == left)
            << "the drawing's end drew nothing";
        opener->lastParameters = {};
    }
}

} // namespace
