// The editor's rulers in a real offscreen window: both bands with their unit
// label at three zooms, the selection shaded on them, and no rulers once
// they are switched off; on a large sheet numbers at the default zoom, and
// the design kept off the strips above and left of the rulers.
#include "EditorPageFixture.h"

#include "document/ICraftingDocument.h"
#include "editor/canvas/CraftingCanvasRuler.h"
#include "shell/theme/AppColors.h"

#include <algorithm>

namespace {

class EditorRulersTest : public testing_support::EditorPageTest {
protected:
    void SetUp() override {
        Open(testing_support::KyxDesign(
            "<path crafting-type=\"print\" fill=\"#2040d0\" stroke=\"none\" material-color=\"#ffffff\" "
            "d=\"M50 60 L120 60 L120 110 L50 110 Z\" />"));
    }
    // The window's pixel at a point of the canvas item given in dips.
    QColor At(const QImage& shot, float xDips, float yDips) {
        const QPointF scene = Canvas()->mapToScene(QPointF(xDips, yDips));
        return shot.pixelColor(static_cast<int>(scene.x() * shot.devicePixelRatio()),
                               static_cast<int>(scene.y() * shot.devicePixelRatio()));
    }
};

TEST_F(EditorRulersTest, BothRulersShowAtThreeZoomsWithTheSelectionShaded) {
    const QColor band = QColor::fromRgba(editor::CraftingCanvasRuler::BandColor);
    int shot = 0;
    for (const double percentage : {100.0, 250.0, 30.0}) {
        Vm()->ViewPanel()->SetZoomByPercentage(percentage);
        Settle();
        const QImage image = harness.Screenshot(QStringLiteral("rulers-0%1-zoom").arg(++shot));
        // Band colour between the ticks near the band's far ends, and in the corner under the unit label.
        EXPECT_EQ(At(image, 99, 99), band) << percentage;
        EXPECT_EQ(At(image, 70, 300), band) << percentage;
        EXPECT_EQ(At(image, 300, 70), band) << percentage;
        EXPECT_NE(At(image, 60, 60), band) << "the gap before the rulers";
    }

    // A tap on the piece shades its span on both rulers.
    Vm()->ViewPanel()->SetZoomByPercentage(100);
    Settle();
    const QImage before = harness.Screenshot(QStringLiteral("rulers-04-before-selection"));
    const gfx::Matrix paint = Canvas()->Controller().PaintMatrix();
    const qreal ratio = harness.Window().effectiveDevicePixelRatio();
    const gfx::Point piece = paint.mapXY(85, 85);
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {},
                      Canvas()->mapToScene(QPointF(piece.x / ratio, piece.y / ratio)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas()->Controller().SelectionRectangle() != nullptr; }, 5000));
    Settle();
    const QImage selected = harness.Screenshot(QStringLiteral("rulers-04-selection"));
    const gfx::Point middle = paint.mapXY(85, 85);
    EXPECT_NE(At(selected, static_cast<float>(middle.x / ratio), 97), band) << "shaded above the piece";
    EXPECT_NE(At(selected, 97, static_cast<float>(middle.y / ratio)), band) << "shaded beside the piece";

    // Nothing selected on the same view: the bands as before, ticks and numbers included.
    Vm()->OnSelectNone();
    Settle();
    harness.Settle();
    const QImage cleared = harness.Screenshot(QStringLiteral("rulers-04-cleared"));
    int most = 0;
    for (float x = 100; x < 400; x += 0.5f)
        for (float y = 70; y < 100; y += 0.5f) {
            const QColor a = At(before, x, y), b = At(cleared, x, y);
            most = std::max({most, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                             std::abs(a.blue() - b.blue())});
        }
    EXPECT_LE(most, 2) << "the top band after the shade went";

    Vm()->ViewPanel()->SetIsRulerVisible(false);
    Settle();
    const QImage off = harness.Screenshot(QStringLiteral("rulers-05-off"));
    EXPECT_NE(At(off, 99, 99), band);
}

// A 600 x 600 mm sheet filled blue from edge to edge, in the 1280 x 800 window.
class LargeSheetRulersTest : public EditorRulersTest {
protected:
    void SetUp() override {
        Open(testing_support::KyxDesign("<path crafting-type=\"print\" fill=\"#2040d0\" stroke=\"none\" "
                                        "material-color=\"#ffffff\" d=\"M0 0 L600 0 L600 600 L0 600 Z\" />",
                                        600, 600));
    }
    // Columns of the top band, across the sheet, with a label's ink: dark in
    // the label's rows yet light low on the band, where only ticks reach.
    int LabelColumns(const QImage& shot) {
        const QColor band = QColor::fromRgba(editor::CraftingCanvasRuler::BandColor);
        const auto dark = [&](const QColor& c) { return c.lightness() < band.lightness() - 60; };
        const gfx::Matrix paint = Canvas()->Controller().PaintMatrix();
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        const float from = std::max(100.0f, static_cast<float>(paint.mapXY(0, 0).x / ratio));
        const float to = std::min(static_cast<float>(Canvas()->width() - 10), static_cast<float>(paint.mapXY(600, 0).x / ratio));
        int columns = 0;
        for (float x = from; x < to; x += 0.5f) {
            bool ink = false;
            for (float y = 77; y <= 82; y += 0.5f)
                ink = ink || dark(At(shot, x, y));
            columns += ink && !dark(At(shot, x, 95));
        }
        return columns;
    }
};

TEST_F(LargeSheetRulersTest, NumbersShowAtTheDefaultZoomAndTheDesignStaysOffTheStripsBesideTheRulers) {
    const QImage fitted = harness.Screenshot(QStringLiteral("rulers-06-large-sheet"));
    EXPECT_LT(Canvas()->Controller().PaintMatrix().getScaleX() / harness.Window().effectiveDevicePixelRatio(), 1.6f)
        << "the default zoom of a large sheet draws the far-out style";
    EXPECT_GT(LabelColumns(fitted), 20) << "numbers on the top ruler";

    // Zoomed in with the sheet's corner at (60, 60) dips, in the strips
    // beside the rulers: blue in the view, none above the top ruler's bottom
    // edge or left of the left ruler's right edge, and no selection box there.
    Vm()->ViewPanel()->SetZoomByPercentage(400);
    const qreal ratio = harness.Window().effectiveDevicePixelRatio();
    const gfx::Point corner = Canvas()->Controller().PaintMatrix().mapXY(0, 0);
    Vm()->SetDrawMatrix(gfx::Matrix::then(
        Vm()->DrawMatrix(), gfx::Matrix::translate(static_cast<float>(60 * ratio) - corner.x,
                                                   static_cast<float>(60 * ratio) - corner.y)));
    Vm()->OnSelectAll();
    Settle();
    harness.Settle();
    const QImage zoomed = harness.Screenshot(QStringLiteral("rulers-07-zoomed-in-selected"));
    const QColor blue(0x20, 0x40, 0xd0);
    const QRgb backdrop = shell::AppColors::GetColor(QStringLiteral("WizardBackground")).rgba();
    EXPECT_EQ(At(zoomed, 400, 400), blue);
    // Between the floating bars and the rulers.
    for (float along = 61; along < 68; along += 0.5f) {
        EXPECT_EQ(At(zoomed, along, 400).rgba(), backdrop) << "left of the left ruler at " << along;
        EXPECT_EQ(At(zoomed, 800, along).rgba(), backdrop) << "above the top ruler at " << along;
    }
    EXPECT_EQ(At(zoomed, static_cast<float>(Canvas()->width() - 4), 80).rgba(), backdrop) << "right of the top ruler";

    Vm()->ViewPanel()->SetIsRulerVisible(false);
    Settle();
    const QImage off = harness.Screenshot(QStringLiteral("rulers-08-zoomed-in-off"));
    EXPECT_EQ(At(off, 64, 400), blue) << "without rulers the design reaches the strips";
    EXPECT_EQ(At(off, 800, 64), blue);
}

} // namespace
