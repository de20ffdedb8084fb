// A design holding a cut path of 24,000 segments in a real offscreen window:
// the sheet and a small square show on the canvas while the path is still
// being drawn, and the path's own pixels follow once it is.
#include "EditorPageFixture.h"

#include "editor/canvas/render/TileRenderer.h"

#include <QMetaObject>

#include <cmath>
#include <string>

namespace {

using editor::render::TileLayer;

// A cut path filled with its material colour under a sawtooth of 24,000
// teeth (x 10-140 mm, y 30-180 mm), and a red square at x 220-260 mm.
std::shared_ptr<document::ICraftingDocument> BigPathDesign() {
    std::string d = "M10 30";
    constexpr int teeth = 24000;
    for (int i = 1; i <= teeth; ++i)
        d += " L" + std::to_string(10 + 130.0 * i / teeth) + (i % 2 ? " 26" : " 30");
    d += " L140 180 L10 180 Z";
    return testing_support::KyxDesign(
        "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" material-color=\"#80c0ff\" d=\"" + d +
        "\" /><path crafting-type=\"print\" fill=\"#d02020\" stroke=\"none\" material-color=\"#ffffff\" "
        "d=\"M220 80 L260 80 L260 120 L220 120 Z\" />");
}

class EditorBigPathTest : public testing_support::EditorPageTest {
protected:
    QPoint BigPathScene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
    }
    // The full tile holding a document point at the canvas's level.
    const editor::render::TileRenderer::Tile* BigPathTileAt(gfx::Point document) {
        const float level = Canvas()->RenderedLevel();
        const editor::render::TileIndex index{static_cast<int>(std::floor(document.x * level / editor::render::TileSize)),
                                              static_cast<int>(std::floor(document.y * level / editor::render::TileSize))};
        return Canvas()->Renderer().Find({level, TileLayer::Full, index});
    }
};

TEST_F(EditorBigPathTest, TheSheetAndASmallSquareShowBeforeTheBigPathIsDrawn) {
    // Points off the grid's lines.
    const gfx::Point sheet{185, 45}, square{245, 105}, underTheTeeth{75, 125};
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(BigPathDesign()));
    bool navigated = false;
    harness.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.Window()));
    harness.Navigation()
        .NavigateAsync(QStringLiteral("CraftingMachineCanvasPage"), parameters)
        .then([&navigated](shell::NavigationResult) { navigated = true; });
    // The page's canvas comes long before its first tile: the design is recorded on a worker first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Canvas() != nullptr; }, 10000));
    // The window as it is when a tile under the path holds its quick picture
    // and the square's tile a picture, taken before any later landing.
    QImage early;
    QMetaObject::Connection watch =
        QObject::connect(&Canvas()->Renderer(), &editor::render::TileRenderer::tilesLanded, [&] {
            const auto* path = BigPathTileAt(underTheTeeth);
            const auto* small = BigPathTileAt(square);
            if (early.isNull() && path && path->partial && small && !small->image.isNull())
                early = harness.Window().grabWindow();
        });
    ASSERT_TRUE(QTest::qWaitFor([&early] { return !early.isNull(); }, 30000)) << "no quick picture under the path";
    QObject::disconnect(watch);
    early.save(QDir(testing_support::ArtifactsPath()).filePath(QStringLiteral("big-path-01-before-the-path.png")));
    ASSERT_TRUE(QTest::qWaitFor([&navigated] { return navigated; }, 10000));
    Settle();
    const QImage drawn = harness.Screenshot(QStringLiteral("big-path-02-drawn"));

    const QColor sheetColour = drawn.pixelColor(BigPathScene(sheet));
    EXPECT_NE(early.pixelColor(BigPathScene(sheet)), early.pixelColor(BigPathScene({-20, 105})))
        << "the sheet stands out from the backdrop";
    EXPECT_EQ(early.pixelColor(BigPathScene(sheet)), sheetColour);
    EXPECT_EQ(early.pixelColor(BigPathScene(square)), QColor(0xd0, 0x20, 0x20));
    EXPECT_EQ(early.pixelColor(BigPathScene(underTheTeeth)), sheetColour) << "the path comes later";
    EXPECT_EQ(drawn.pixelColor(BigPathScene(square)), QColor(0xd0, 0x20, 0x20));
    EXPECT_EQ(drawn.pixelColor(BigPathScene(underTheTeeth)), QColor(0x80, 0xc0, 0xff)) << "its material fill";
    const auto* path = BigPathTileAt(underTheTeeth);
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->partial);
}

} // namespace
