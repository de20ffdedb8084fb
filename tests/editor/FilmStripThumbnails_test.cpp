// A cell's thumbnail on a recording canvas: the element's bounds centred and
// fitted inside the 2-pixel margin, lines fitted by their long side, groups
// from the union of their leaves, nothing at all without bounds, and strokes
// never thinner than half a dip.
#include "FilmStripTestSupport.h"

#include "editor/filmstrip/CraftingFilmstripElementTemplateBase.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace Thumbnail = editor::CraftingFilmstripElementTemplateBase;

struct Drawn {
    bool painted = false;
    gfx::Picture picture;
    // Where the drawn paths' geometry landed, in canvas pixels.
    std::optional<gfx::Rect> pathBounds() const {
        std::optional<gfx::Rect> all;
        for (const gfx::PictureOp& op : picture.ops()) {
            if (op.kind != gfx::PictureOp::Kind::DrawPath)
                continue;
            gfx::Path path = op.path;
            path.transform(op.matrix);
            const std::optional<gfx::Rect> tight = path.computeTightBounds();
            if (!tight)
                continue;
            const gfx::Rect r = *tight;
            all = all ? gfx::Rect{std::min(all->left, r.left), std::min(all->top, r.top), std::max(all->right, r.right),
                                  std::max(all->bottom, r.bottom)}
                      : r;
        }
        return all;
    }
};

Drawn Draw(const document::ICraftingDocumentElement& element, int w, int h, float density = 1) {
    gfx::PictureRecorder recorder;
    gfx::Canvas& canvas = recorder.beginRecording(gfx::Rect{0, 0, float(w), float(h)});
    Drawn drawn;
    drawn.painted = Thumbnail::SKCanvasViewPaintSurfaceForFilmstripItem(canvas, element, w, h, density);
    drawn.picture = recorder.finishRecordingAsPicture();
    return drawn;
}

void ExpectRect(const std::optional<gfx::Rect>& actual, gfx::Rect expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->left, expected.left, 0.05);
    EXPECT_NEAR(actual->top, expected.top, 0.05);
    EXPECT_NEAR(actual->right, expected.right, 0.05);
    EXPECT_NEAR(actual->bottom, expected.bottom, 0.05);
}

std::string Filled(const char* name, const char* d) {
    return std::string("<path crafting-type=\"print\" fill=\"#204080\" stroke=\"none\" material-color=\"#ffffff\" "
                       "name=\"") + name + "\" d=\"" + d + "\" />";
}

TEST(FilmStripThumbnails, BoundsAreCentredAndFittedInsideTheMargin) {
    struct Row {
        const char* name;
        std::string design;
        int w, h;
        gfx::Rect expected;
    };
    const Row rows[] = {
        // 20 x 10 at scale min(76 / 20, 56 / 10) = 3.8, centred.
        {"wide leaf", Filled("E", "M10 10 L30 10 L30 20 L10 20 Z"), 80, 60, {2, 11, 78, 49}},
        // 10 x 40 at scale min(56 / 10, 76 / 40) = 1.9, centred across.
        {"tall leaf", Filled("E", "M0 0 L10 0 L10 40 L0 40 Z"), 60, 80, {20.5f, 2, 39.5f, 78}},
        // A group: the union of its leaves (0, 0)-(100, 50) at scale 1.
        {"group", Group("E", Filled("a", "M0 0 L10 0 L10 10 Z") + Filled("b", "M90 40 L100 40 L100 50 Z")), 104, 54,
         {2, 2, 102, 52}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto doc = OpenKyx(row.design);
        const Drawn drawn = Draw(*Named(*doc, "E"), row.w, row.h);
        EXPECT_TRUE(drawn.painted);
        const auto& ops = drawn.picture.ops();
        const auto first = std::find_if(ops.begin(), ops.end(),
                                        [](const gfx::PictureOp& op) { return op.kind != gfx::PictureOp::Kind::Save; });
        ASSERT_NE(first, ops.end());
        EXPECT_EQ(first->kind, gfx::PictureOp::Kind::Clear) << "the cell is cleared first";
        ExpectRect(drawn.pathBounds(), row.expected);
    }
}

TEST(FilmStripThumbnails, AStraightLineIsFittedByItsLongSide) {
    auto doc = OpenKyx(Path("cut", "M0 50 L100 50", "name=\"H\"") + Path("cut", "M30 0 L30 60", "name=\"V\""));
    const Drawn horizontal = Draw(*Named(*doc, "H"), 104, 40);
    ASSERT_TRUE(horizontal.painted);
    const auto h = horizontal.pathBounds();
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->left, 2, 0.05);
    EXPECT_NEAR(h->right, 102, 0.05);
    EXPECT_NEAR(h->centerY(), 20, 0.05);
    const Drawn vertical = Draw(*Named(*doc, "V"), 40, 64);
    const auto v = vertical.pathBounds();
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->top, 2, 0.05);
    EXPECT_NEAR(v->bottom, 62, 0.05);
    EXPECT_NEAR(v->centerX(), 20, 0.05);
}

TEST(FilmStripThumbnails, WithoutBoundsTheCellIsLeftUntouched) {
    auto doc = OpenKyx(Group("E", "") + Leaf("A"));
    ASSERT_NE(Named(*doc, "E"), nullptr);
    const Drawn drawn = Draw(*Named(*doc, "E"), 60, 60);
    EXPECT_FALSE(drawn.painted);
    EXPECT_TRUE(drawn.picture.ops().empty()) << "not even cleared";
}

TEST(FilmStripThumbnails, StrokesStayAtLeastHalfADipWide) {
    // A 0.01 mm line over 1000 mm drawn 100 pixels wide: 0.001 pixels unless widened.
    auto doc = OpenKyx(std::string("<path crafting-type=\"pen\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.01\" "
                                   "material-color=\"#ffffff\" name=\"E\" d=\"M0 0 L1000 0 L1000 500\" />"), 1000, 1000);
    for (const float density : {1.0f, 2.0f}) {
        SCOPED_TRACE(density);
        const Drawn drawn = Draw(*Named(*doc, "E"), 104, 60, density);
        bool stroked = false;
        for (const gfx::PictureOp& op : drawn.picture.ops()) {
            if (op.kind != gfx::PictureOp::Kind::DrawPath || !op.paint || op.paint->getStrokeWidth() <= 0)
                continue;
            stroked = true;
            const float pixels = op.paint->getStrokeWidth() * op.matrix.getScaleX();
            EXPECT_GE(pixels, 0.5f * density * 0.99f);
        }
        EXPECT_TRUE(stroked);
    }
}

} // namespace
