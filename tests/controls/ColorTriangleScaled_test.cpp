// The triangle on a display scaled 150 % (ctest runs this file with
// QT_SCALE_FACTOR=1.5): canvas pixels are item units times 1.5, pointer
// positions stay in item units and land on the same canvas points.
#include "ControlFixture.h"

#include "controls/colorpicker/CustomColorTriangle.h"

#include <QTest>
#include <gtest/gtest.h>

using controls::CustomColorTriangle;
using controls::colorpicker::ColorF;

TEST(ColorTriangleScaled, CornersMapToCanvasPixels) {
    testing_support::ControlFixture fixture({240, 240});
    ASSERT_NE(fixture.Show(QStringLiteral("CustomColorTriangle { objectName: \"triangle\"; width: 200; height: 200 }")),
              nullptr);
    auto* triangle = qobject_cast<CustomColorTriangle*>(fixture.Find(QStringLiteral("triangle")));
    ASSERT_NE(triangle, nullptr);
    QQuickWindow& window = fixture.Harness().Window();
    if (window.effectiveDevicePixelRatio() != 1.5) GTEST_SKIP() << "needs QT_SCALE_FACTOR=1.5 (ctest sets it)";

    EXPECT_EQ(triangle->GetCanvasSize(), QSizeF(300, 300));
    const gfx::Point corner = triangle->ConvertToPixel({200, 200});
    EXPECT_FLOAT_EQ(corner.x, 300);
    EXPECT_FLOAT_EQ(corner.y, 300);
    EXPECT_FLOAT_EQ(triangle->GetPickerRadiusPixels(), 10.5f);

    // Canvas radius 150, triangle circumradius 150 - 21 - 2 = 127 pixels: the
    // corners in item units are the canvas corners over 1.5.
    triangle->SetRotateTriangleByHue(false);
    triangle->SetSelectedColor(ColorF::FromRgba(0, 0, 1));
    struct Case {
        QPoint at;
        float saturation, value;
    };
    const Case cases[] = {{{100, 17}, 1, 1}, {{172, 141}, 0, 1}, {{28, 141}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x());
        QTest::mouseClick(&window, Qt::LeftButton, {}, c.at);
        const ColorF::Hsv hsv = triangle->SelectedColor().ToHsv();
        EXPECT_NEAR(hsv.value, c.value, 0.03f);
        if (c.value > 0) {
            EXPECT_NEAR(hsv.saturation, c.saturation, 0.03f);
        }
    }
    // The ring's left edge in item units is the canvas's left edge.
    QTest::mouseClick(&window, Qt::LeftButton, {}, {3, 100});
    EXPECT_NEAR(std::min(triangle->LastHue(), 1 - triangle->LastHue()), 0, 0.005) << "red, 0 or just below 1";

    fixture.Harness().Settle();
    const QImage shot = fixture.Screenshot(QStringLiteral("colortriangle-scaled"));
    EXPECT_EQ(shot.size(), QSize(360, 360)) << "the window in device pixels";
    const QColor right = shot.pixelColor(300 - 11, 150);
    EXPECT_NEAR(right.green(), 255, 10) << "the ring at the right is cyan, drawn at device pixels";
    EXPECT_NEAR(right.red(), 0, 10);
}
