// The editor's rulers in a real offscreen window: both bands with their unit
// label at three zooms, the selection shaded on them, and no rulers once
// they are switched off.
#include "EditorPageFixture.h"

#include "document/ICraftingDocument.h"
#include "editor/canvas/CraftingCanvasRuler.h"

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
        Vm()->SetZoomByPercentage(percentage);
        Settle();
        const QImage image = harness.Screenshot(QStringLiteral("rulers-0%1-zoom").arg(++shot));
        // Band colour between the ticks near the band's far ends, and in the corner under the unit label.
        EXPECT_EQ(At(image, 99, 99), band) << percentage;
        EXPECT_EQ(At(image, 70, 300), band) << percentage;
        EXPECT_EQ(At(image, 300, 70), band) << percentage;
        EXPECT_NE(At(image, 60, 60), band) << "the gap before the rulers";
    }

    // A tap on the piece shades its span on both rulers.
    Vm()->SetZoomByPercentage(100);
    Settle();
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

    Vm()->SetIsRulerVisible(false);
    Settle();
    const QImage off = harness.Screenshot(QStringLiteral("rulers-05-off"));
    EXPECT_NE(At(off, 99, 99), band);
}

} // namespace
