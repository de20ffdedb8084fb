// The tiled canvas against the one-pass paint: composites of tiles equal the
// whole view's render, and a crowded tile the renderer draws in bands its one
// pass; the renderer's job log shows what an edit, an undo, a drag's
// first-move copy and a new generation redraw; one snapshot drawn by many
// threads gives the same bytes as by one; a path of many points waits until
// the other tiles are drawn, its tiles showing the rest first.
#include "CanvasTestDesign.h"

#include "editor/canvas/render/DisplayList.h"
#include "editor/canvas/render/TileRenderer.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/QtInterop.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <thread>

namespace {

using editor::render::DisplayList;
using editor::render::TileIndex;
using editor::render::TileLayer;
using editor::render::TileRange;
using editor::render::TileRenderer;
using editor::render::TileSize;
using editor::render::TileKey;

gfx::Bitmap Blank(int width, int height) {
    gfx::Bitmap bitmap;
    bitmap.allocate(width, height, gfx::ColorType::ARGB32Premul);
    return bitmap;
}

// The view as the tiles show it: backdrop, then each tile at its whole-pixel place.
gfx::Bitmap Composite(const editor::EditorCanvasContent& content, float scale, gfx::Point snapped,
                      std::shared_ptr<const DisplayList> list = nullptr) {
    if (!list)
        list = DisplayList::Record(std::make_shared<const editor::EditorCanvasContent>(content), scale);
    gfx::Bitmap view = Blank(content.widthInPixels, content.heightInPixels);
    gfx::Canvas canvas(view);
    canvas.clear(content.backdrop);
    const gfx::Rect visible = gfx::Rect::fromXYWH(-snapped.x, -snapped.y, static_cast<float>(content.widthInPixels),
                                                  static_cast<float>(content.heightInPixels));
    const TileRange range = TileRange::Covering(visible);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int col = range.firstCol; col <= range.lastCol; ++col) {
            gfx::Bitmap tile = Blank(TileSize, TileSize);
            gfx::Canvas tileCanvas(tile);
            EXPECT_TRUE(editor::render::PaintTile(tileCanvas, *list, {col, row}, TileLayer::Full));
            canvas.drawBitmap(tile, static_cast<float>(col * TileSize) + snapped.x,
                              static_cast<float>(row * TileSize) + snapped.y);
        }
    }
    return view;
}

struct Difference {
    int largest = 0;
    int pixels = 0; // channels differing by more than 2
};

Difference Compare(const gfx::Bitmap& a, const gfx::Bitmap& b) {
    const QImage& x = gfx::qimage(a);
    const QImage& y = gfx::qimage(b);
    Difference d;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                       std::abs(qBlue(p[col]) - qBlue(q[col])),
                                       std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            d.largest = std::max(d.largest, diff);
            d.pixels += diff > 2 ? 1 : 0;
        }
    }
    return d;
}

TEST(CanvasTiles, CompositeEqualsTheOnePassRenderAtFractionalPansAndThreeLevels) {
    const auto doc = MixedDesign();
    struct Row {
        float scale;
        gfx::Point pan; // view pixels of the sheet's origin, fractional
    };
    const Row rows[] = {
        {0.9f, {130.37f, 90.62f}},
        {2.6850393f, {-101.5f, 47.25f}},   // the sheet crosses several tile borders
        {7.25f, {-1230.71f, -655.08f}},   // zoomed in: a few tiles of the middle
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        const gfx::Point snapped{std::round(row.pan.x), std::round(row.pan.y)};
        EXPECT_LE(std::abs(snapped.x - row.pan.x), 0.5f);
        const gfx::Matrix paint = gfx::Matrix::then(gfx::Matrix::scale(row.scale, row.scale),
                                                    gfx::Matrix::translate(snapped.x, snapped.y));
        const editor::EditorCanvasContent content = ContentOf(doc->Clone(), paint, 1100, 700);
        gfx::Bitmap onePass = Blank(content.widthInPixels, content.heightInPixels);
        gfx::Canvas canvas(onePass);
        editor::EditorCanvasLayers::Draw(canvas, content);
        const Difference d = Compare(Composite(content, row.scale, snapped), onePass);
        EXPECT_LE(d.largest, 8) << "antialiasing noise only";
        EXPECT_LE(d.pixels, 40) << "of " << content.widthInPixels * content.heightInPixels;
        gfx::qimage(onePass).save(QStringLiteral("tiles-one-pass-%1.png").arg(row.scale));
    }
}

// 1,600 small filled and stroked squares, 124 by 131 mm from the sheet's corner.
std::shared_ptr<document::ICraftingDocument> CrowdedSquares() {
    std::string squares;
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 40; ++col) {
            const float x = 12 + 3.1f * static_cast<float>(col), y = 9 + 3.3f * static_cast<float>(row);
            const std::string d = "M" + std::to_string(x) + " " + std::to_string(y) + " l2.4 0 l0 2.6 l-2.4 0 Z";
            squares += (row + col) % 2 ? FilledPath("print", d.c_str(), col % 3 ? "#d02020" : "#2040d0")
                                       : Path("cut", d.c_str());
        }
    }
    return OpenKyx(squares, 300, 200);
}

TEST(CanvasTiles, ACrowdedTileDrawnInBandsEqualsTheOnePassRender) {
    // Within one tile: its rows are drawn apart and joined, squares crossing every join.
    const auto doc = CrowdedSquares();
    for (const float scale : {3.17f, 2.9f}) {
        SCOPED_TRACE(scale);
        const gfx::Point snapped{-14, 23};
        const gfx::Matrix paint =
            gfx::Matrix::then(gfx::Matrix::scale(scale, scale), gfx::Matrix::translate(snapped.x, snapped.y));
        const editor::EditorCanvasContent content = ContentOf(doc->Clone(), paint, 600, 560);
        const auto list = DisplayList::Record(std::make_shared<const editor::EditorCanvasContent>(content), scale);
        ASSERT_GE(list->ItemsMeeting(TileIndex{0, 0}.LevelRect(), TileLayer::Full).size(), 1600u);
        gfx::Bitmap onePass = Blank(content.widthInPixels, content.heightInPixels);
        gfx::Canvas canvas(onePass);
        editor::EditorCanvasLayers::Draw(canvas, content);
        const gfx::Bitmap tiled = Composite(content, scale, snapped);
        const Difference d = Compare(tiled, onePass);
        EXPECT_LE(d.largest, 2) << "no seam where the bands join";
        gfx::qimage(tiled).save(QStringLiteral("tiles-crowded-%1.png").arg(scale));
    }
}

// A dropped element's item takes the caches its place had in the list
// before (unchanged items keep theirs), and its tiles drawn from them, shifted,
// show what drawing it anew shows.
TEST(CanvasTiles, AMovedItemDrawsFromTheCachesOfItsPlaceBefore) {
    const auto doc = MixedDesign();
    const float scale = 2.9f;
    const gfx::Point snapped{-14, 23};
    const gfx::Matrix paint =
        gfx::Matrix::then(gfx::Matrix::scale(scale, scale), gfx::Matrix::translate(snapped.x, snapped.y));
    const auto contentOf = [&](std::shared_ptr<document::ICraftingDocument> design) {
        return std::make_shared<const editor::EditorCanvasContent>(ContentOf(std::move(design), paint, 900, 620));
    };
    const auto before = DisplayList::Record(contentOf(doc->Clone()), scale);
    (void)Composite(*contentOf(doc->Clone()), scale, snapped, before);
    std::shared_ptr<document::ICraftingDocument> moved(doc->Clone());
    document::CraftingExtensions::TranslateElement(moved->RootElement()->Children()[0].get(), 15.25f, 4);
    const auto content = contentOf(moved);
    const auto after = DisplayList::Record(content, scale, nullptr, before.get());
    ASSERT_EQ(after->Items().size(), before->Items().size());
    int lent = 0;
    for (std::size_t i = 0; i < after->Items().size(); ++i) {
        const editor::render::DisplayItem& now = after->Items()[i];
        const editor::render::DisplayItem& was = before->Items()[i];
        EXPECT_EQ(now.caches, was.caches) << i;
        lent += now.hash != was.hash;
    }
    EXPECT_EQ(lent, 1) << "one item moved";
    gfx::Bitmap onePass = Blank(content->widthInPixels, content->heightInPixels);
    gfx::Canvas canvas(onePass);
    editor::EditorCanvasLayers::Draw(canvas, *content);
    const Difference d = Compare(Composite(*content, scale, snapped, after), onePass);
    EXPECT_LE(d.largest, 8) << "antialiasing noise only";
    EXPECT_LE(d.pixels, 40);
}

// Tiles the renderer drew, as (layer, col, row) for one generation.
using DrawnTiles = std::set<std::tuple<int, int, int>>;

struct Rendering {
    std::shared_ptr<document::ICraftingDocument> doc = MixedDesign();
    TileRenderer renderer;
    // 1 px per mm: the sheet spans tiles (0..0, 0..0) plus ring; at 4 px per mm many.
    float scale = 4;
    gfx::Rect view = gfx::Rect::fromXYWH(0, 0, 1200, 800);

    void Show() {
        renderer.SetContent(std::make_shared<const editor::EditorCanvasContent>(
            ContentOf(std::shared_ptr<document::ICraftingDocument>(doc->Clone()), gfx::Matrix(), 0, 0)));
        renderer.Request(scale, view);
    }
    DrawnTiles Wait() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return renderer.Idle(); }, 20000));
        DrawnTiles drawn;
        for (const TileRenderer::Drawn& d : renderer.TakeLog())
            if (d.generation == renderer.Generation())
                drawn.emplace(static_cast<int>(d.key.layer), d.key.index.col, d.key.index.row);
        return drawn;
    }
    // The pictures of the view's full tiles, by (layer, col, row).
    std::map<std::tuple<int, int, int>, qint64> Pictures() const {
        std::map<std::tuple<int, int, int>, qint64> pictures;
        const TileRange range = TileRange::Covering(view);
        for (int row = range.firstRow; row <= range.lastRow; ++row)
            for (int col = range.firstCol; col <= range.lastCol; ++col)
                if (const TileRenderer::Tile* tile = renderer.Find({scale, TileLayer::Full, {col, row}}))
                    pictures[{0, col, row}] = tile->image.cacheKey();
        return pictures;
    }
    // The tiles of the ring-grown view that a document rectangle meets.
    DrawnTiles TilesOf(std::vector<gfx::Rect> rects) const {
        DrawnTiles tiles;
        const TileRange all = TileRange::Covering(view).Grown(1);
        for (const gfx::Rect& r : rects) {
            const TileRange range = TileRange::Covering(gfx::Matrix::scale(scale, scale).mapRect(r).outset(3, 3));
            for (int row = std::max(range.firstRow, all.firstRow); row <= std::min(range.lastRow, all.lastRow); ++row)
                for (int col = std::max(range.firstCol, all.firstCol); col <= std::min(range.lastCol, all.lastCol);
                     ++col)
                    tiles.emplace(0, col, row);
        }
        return tiles;
    }
};

TEST(CanvasTiles, TheRendererDrawsACrowdedTileInEvenBandsAsOnePassDoes) {
    // At 2 px per mm the squares fill the upper half of tile (0, 0) only.
    const float scale = 2;
    const auto content = std::make_shared<const editor::EditorCanvasContent>(
        ContentOf(CrowdedSquares()->Clone(), gfx::Matrix(), 0, 0));
    const auto list = DisplayList::Record(content, scale);
    const TileIndex crowded{0, 0};
    const gfx::Rect tile = crowded.LevelRect();
    ASSERT_EQ(list->ItemsMeeting(tile, TileLayer::Full).size(), 1600u);
    const std::vector<int> tops = editor::render::TileBands(*list, crowded, TileLayer::Full, 6);
    ASSERT_EQ(tops.size(), 7u) << "six bands";
    EXPECT_EQ(tops.front(), 0);
    EXPECT_EQ(tops.back(), TileSize);
    for (std::size_t band = 0; band + 1 < tops.size(); ++band) {
        SCOPED_TRACE(band);
        const gfx::Rect rows = gfx::Rect::fromLTRB(tile.left, tile.top + static_cast<float>(tops[band]), tile.right,
                                                   tile.top + static_cast<float>(tops[band + 1]));
        const std::size_t items = list->ItemsMeeting(rows, TileLayer::Full).size();
        // About a sixth each (rows of 40, those a cut crosses in both bands);
        // bands of even height would leave the lower two empty.
        EXPECT_GE(items, 200u);
        EXPECT_LE(items, 400u);
    }

    gfx::Bitmap onePass;
    ASSERT_TRUE(editor::render::PaintTileBand(onePass, *list, crowded, TileLayer::Full, 0, TileSize));
    TileRenderer renderer;
    renderer.SetContent(content);
    renderer.Request(scale, tile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.Idle(); }, 20000));
    const TileRenderer::Tile* drawn = renderer.Find({scale, TileLayer::Full, crowded});
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->image, gfx::qimage(onePass)) << "the bands join without a seam";
}

TEST(CanvasTiles, AnEditRedrawsExactlyItsTilesAndItsUndoRedoOrAFirstMoveNone) {
    Rendering r;
    r.Show();
    std::vector<gfx::Rect> shown{gfx::Rect::fromLTRB(0, 0, 300, 200)};
    for (document::ICraftingDocumentElement* element : r.doc->Elements())
        if (const std::optional<gfx::Rect> bounds = BoundsOf({element}))
            shown.push_back(*bounds);
    EXPECT_EQ(r.Wait(), r.TilesOf(shown)) << "the tiles of the view and its ring that show something";

    // Nothing changed: a new generation re-keys every tile, and the view
    // hears that its tiles are current though none was drawn.
    QSignalSpy told(&r.renderer, &TileRenderer::tilesLanded);
    r.Show();
    EXPECT_TRUE(r.Wait().empty());
    EXPECT_TRUE(r.renderer.Covered(r.scale, r.view, TileLayer::Full));
    EXPECT_GE(told.count(), 1);
    const std::map<std::tuple<int, int, int>, qint64> still = r.Pictures();

    // Moving the square redraws the tiles of its old and new place only.
    document::ICraftingDocumentElement* square = r.doc->RootElement()->Children()[0].get();
    const gfx::Rect before = *BoundsOf({square});
    const std::function<void()> addUndo = r.doc->MakeAddPreUndoFunction();
    r.doc->CloneElementsBeforeMutation();
    square = r.doc->RootElement()->Children()[0].get();
    document::CraftingExtensions::TranslateElement(square, 150, 0);
    addUndo();
    const gfx::Rect after = *BoundsOf({square});
    r.Show();
    EXPECT_EQ(r.Wait(), r.TilesOf({before, after}));

    const std::map<std::tuple<int, int, int>, qint64> moved = r.Pictures();

    // The undo shows the tiles' earlier pictures again without a draw, and
    // the redo the moved ones.
    ASSERT_TRUE(r.doc->ApplyUndo());
    r.Show();
    EXPECT_TRUE(r.Wait().empty());
    EXPECT_TRUE(r.renderer.Covered(r.scale, r.view, TileLayer::Full));
    EXPECT_EQ(r.Pictures(), still);
    ASSERT_TRUE(r.doc->ApplyRedo());
    r.Show();
    EXPECT_TRUE(r.Wait().empty());
    EXPECT_EQ(r.Pictures(), moved);
    ASSERT_TRUE(r.doc->ApplyUndo());

    // A drag's first move works on copies of every element: nothing to draw.
    r.doc->CloneElementsBeforeMutation();
    told.clear();
    r.Show();
    EXPECT_TRUE(r.Wait().empty());
    EXPECT_TRUE(r.renderer.Covered(r.scale, r.view, TileLayer::Full));
    EXPECT_GE(told.count(), 1);
}

TEST(CanvasTiles, ANewGenerationDropsTheJobsOfTheOld) {
    Rendering r;
    r.scale = 12; // many tiles, so the first generation is still drawing
    r.Show();
    const int first = r.renderer.Generation();
    QTest::qWait(1);
    r.doc->RootElement()->Children()[0]->SetIsHidden(true);
    r.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.renderer.Idle(); }, 30000));
    int old = 0;
    int current = 0;
    for (const TileRenderer::Drawn& d : r.renderer.TakeLog())
        (d.generation == first ? old : current) += 1;
    const int visible = TileRange::Covering(r.view).Grown(1).Count();
    EXPECT_LT(old, r.renderer.ThreadCount() + 1) << "at most the jobs already running finish";
    EXPECT_GT(current, 0);
    EXPECT_LE(current, visible);
    for (int row = -1; row <= 2; ++row) {
        for (int col = -1; col <= 3; ++col) {
            if (const TileRenderer::Tile* tile = r.renderer.Find({r.scale, TileLayer::Full, {col, row}})) {
                EXPECT_EQ(tile->generation, r.renderer.Generation());
            }
        }
    }
}

TEST(CanvasTiles, OneSnapshotDrawnByEightThreadsMatchesOneThreadByteForByte) {
    const auto doc = MixedDesign();
    const gfx::Matrix paint = gfx::Matrix::then(gfx::Matrix::scale(2.5f, 2.5f), gfx::Matrix::translate(30, 20));
    const auto content =
        std::make_shared<const editor::EditorCanvasContent>(ContentOf(doc->Clone(), paint, 820, 560));
    const auto draw = [&content] {
        gfx::Bitmap bitmap = Blank(content->widthInPixels, content->heightInPixels);
        gfx::Canvas canvas(bitmap);
        editor::EditorCanvasLayers::Draw(canvas, *content);
        return gfx::qimage(bitmap).copy();
    };
    const QImage expected = draw();
    // Nothing blank: every kind of element drew.
    EXPECT_NE(expected.pixel(static_cast<int>(paint.mapXY(80, 80).x), static_cast<int>(paint.mapXY(80, 80).y)),
              expected.pixel(2, 2));
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 50; ++round)
                if (draw() != expected)
                    ++mismatches;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// A cut path of 30,000 points over the left of the sheet (its rows drawn by
// a folded outline), and a square far right of it.
std::shared_ptr<document::ICraftingDocument> SlowPathDesign() {
    std::string d = "M10 10";
    for (int k = 0; k < 30000; ++k)
        d += " L" + std::to_string(10 + k % 90) + " " + std::to_string(10 + 7 * k % 170);
    d += " Z";
    return OpenKyx(Path("cut", d.c_str()) + FilledPath("print", "M250 90 L280 90 L280 120 L250 120 Z", "#2040d0"),
                   300, 200);
}

TEST(CanvasTiles, TilesOfASlowPathShowTheRestFirstAndLandWholeAfterTheOthers) {
    const float scale = 4;
    const gfx::Rect view = gfx::Rect::fromXYWH(0, 0, 1200, 800);
    const auto content = std::make_shared<const editor::EditorCanvasContent>(
        ContentOf(SlowPathDesign()->Clone(), gfx::Matrix(), 0, 0));
    TileRenderer renderer;
    // At each landing: whether a tile of the path showed a picture before its whole one.
    const TileIndex pathTile{0, 0}, squareTile{2, 0};
    bool pathShownPartial = false, partialCurrent = false;
    QObject::connect(&renderer, &TileRenderer::tilesLanded, [&] {
        const TileRenderer::Tile* tile = renderer.Find({scale, TileLayer::Full, pathTile});
        if (tile && tile->partial && !tile->image.isNull()) {
            pathShownPartial = true;
            partialCurrent = partialCurrent || renderer.IsCurrent({scale, TileLayer::Full, pathTile});
        }
    });
    renderer.SetContent(content);
    renderer.Request(scale, view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.Idle(); }, 60000));
    EXPECT_TRUE(pathShownPartial) << "the sheet showed there before the path";
    EXPECT_FALSE(partialCurrent) << "a picture without the path is never the tile's own";
    EXPECT_TRUE(renderer.Covered(scale, view, TileLayer::Full));

    const auto list = renderer.List(scale);
    ASSERT_TRUE(list);
    int shown = 0;
    std::size_t lastOther = 0, firstSlow = SIZE_MAX, order = 0;
    for (const TileRenderer::Drawn& drawn : renderer.TakeLog()) {
        ++order;
        if (list->MeetsSlowItem(drawn.key.index, drawn.key.layer))
            firstSlow = std::min(firstSlow, order);
        else
            lastOther = order;
    }
    EXPECT_LT(lastOther, firstSlow) << "the tiles without the path landed first";
    EXPECT_TRUE(list->MeetsSlowItem(pathTile, TileLayer::Full));
    EXPECT_FALSE(list->MeetsSlowItem(squareTile, TileLayer::Full));
    const TileRange ring = TileRange::Covering(view).Grown(1);
    for (int row = ring.firstRow; row <= ring.lastRow; ++row) {
        for (int col = ring.firstCol; col <= ring.lastCol; ++col) {
            const TileRenderer::Tile* tile = renderer.Find({scale, TileLayer::Full, {col, row}});
            if (tile && !tile->image.isNull()) {
                EXPECT_FALSE(tile->partial) << col << "," << row;
                ++shown;
            }
        }
    }
    // The quick pictures went when the whole ones came: nothing else is counted.
    EXPECT_EQ(renderer.CacheBytes(), std::size_t(shown) * TileSize * TileSize * 4);

    // Its whole picture is what one pass paints, the path and the rest.
    gfx::Bitmap onePass;
    ASSERT_TRUE(editor::render::PaintTileBand(onePass, *list, pathTile, TileLayer::Full, 0, TileSize));
    EXPECT_EQ(renderer.Find({scale, TileLayer::Full, pathTile})->image, gfx::qimage(onePass));
}

// A change while the path's tile shows its quick picture, and its undo: the
// tile ends with its whole picture each time, never taking the quick one back.
TEST(CanvasTiles, AChangeWhileASlowPathIsDrawnAndItsUndoEndWithThePathDrawn) {
    const float scale = 4;
    const gfx::Rect view = gfx::Rect::fromXYWH(0, 0, 1200, 800);
    const TileKey pathTile{scale, TileLayer::Full, {0, 0}};
    const editor::EditorCanvasContent before = ContentOf(SlowPathDesign()->Clone(), gfx::Matrix(), 0, 0);
    editor::EditorCanvasContent changed = before;
    changed.gridColor = 0xFF20A040u; // every tile's signature changes
    TileRenderer renderer;
    bool changedMeanwhile = false;
    QObject::connect(&renderer, &TileRenderer::tilesLanded, [&] {
        const TileRenderer::Tile* tile = renderer.Find(pathTile);
        if (!changedMeanwhile && tile && tile->partial) {
            changedMeanwhile = true;
            renderer.SetContent(std::make_shared<const editor::EditorCanvasContent>(changed));
        }
    });
    renderer.SetContent(std::make_shared<const editor::EditorCanvasContent>(before));
    renderer.Request(scale, view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.Idle(); }, 60000));
    ASSERT_TRUE(changedMeanwhile);
    for (const auto& [content, name] : {std::pair{changed, "changed"}, std::pair{before, "undone"}}) {
        SCOPED_TRACE(name);
        const auto shared = std::make_shared<const editor::EditorCanvasContent>(content);
        renderer.SetContent(shared);
        ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.Idle(); }, 60000));
        EXPECT_TRUE(renderer.Covered(scale, view, TileLayer::Full));
        const TileRenderer::Tile* tile = renderer.Find(pathTile);
        ASSERT_TRUE(tile);
        EXPECT_FALSE(tile->partial);
        gfx::Bitmap onePass;
        ASSERT_TRUE(editor::render::PaintTileBand(onePass, *DisplayList::Record(shared, scale), pathTile.index,
                                                  TileLayer::Full, 0, TileSize));
        EXPECT_EQ(tile->image, gfx::qimage(onePass));
    }
}

// After a zoom the old level's pictures, scaled, show over the new level's
// tiles until they land: those under the slow path get no quick picture,
// which would hide the path for a while.
TEST(CanvasTiles, AtANewLevelTheTilesUnderTheOldLevelsPicturesGetNoQuickOne) {
    const gfx::Rect view = gfx::Rect::fromXYWH(0, 0, 1200, 800);
    TileRenderer renderer;
    renderer.SetContent(std::make_shared<const editor::EditorCanvasContent>(
        ContentOf(SlowPathDesign()->Clone(), gfx::Matrix(), 0, 0)));
    renderer.Request(4, view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.Idle(); }, 60000));
    int quick = 0;
    QObject::connect(&renderer, &TileRenderer::tilesLanded, [&] {
        const TileRange range = TileRange::Covering(view).Grown(1);
        for (int row = range.firstRow; row <= range.lastRow; ++row)
            for (int col = range.firstCol; col <= range.lastCol; ++col)
                if (const TileRenderer::Tile* tile = renderer.Find({5, TileLayer::Full, {col, row}}))
                    quick += tile->partial;
    });
    renderer.Request(5, view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.Idle(); }, 60000));
    EXPECT_TRUE(renderer.Covered(5, view, TileLayer::Full));
    EXPECT_EQ(quick, 0);
}

} // namespace


namespace {

// Widths in pixels of the grid's vertical lines along one row of the view.
std::vector<int> GridLineWidthsAlongRow(const gfx::Bitmap& view, int row, std::uint32_t sheet) {
    std::vector<int> widths;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(view.pixels() + std::size_t(row) * view.rowBytes());
    int run = 0;
    for (int col = 0; col < view.width(); ++col) {
        if (pixels[col] != sheet) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    return widths;
}

} // namespace

// At 1.5 device pixels a view pixel every grid line shows the same width,
// wherever it falls between pixels, in the tiles as in one pass.
TEST(CanvasTiles, GridLinesAreEquallyWideAtAFractionalScale) {
    constexpr float kDensity = 1.5f;
    const float scale = kDensity * 2.7f; // device pixels a millimetre
    const gfx::Point snapped{37, 21};
    const gfx::Matrix paint =
        gfx::Matrix::then(gfx::Matrix::scale(scale, scale), gfx::Matrix::translate(snapped.x, snapped.y));
    editor::EditorCanvasContent content = ContentOf(nullptr, paint, 1300, 900, kDensity);
    content.sheet = 0xFFFFFFFFu;
    gfx::Bitmap onePass = Blank(content.widthInPixels, content.heightInPixels);
    gfx::Canvas canvas(onePass);
    editor::EditorCanvasLayers::Draw(canvas, content);
    const gfx::Bitmap tiles = Composite(content, scale, snapped);
    // Halfway between two horizontal lines, inside the sheet.
    const int row = int(snapped.y + 15 * scale);
    for (const gfx::Bitmap* view : std::initializer_list<const gfx::Bitmap*>{&onePass, &tiles}) {
        std::vector<int> widths = GridLineWidthsAlongRow(*view, row, 0xFFFFFFFFu);
        ASSERT_GE(widths.size(), 30u);
        widths.erase(widths.begin()); // the sheet's edge meets the backdrop there
        widths.pop_back();
        EXPECT_EQ(std::set<int>(widths.begin(), widths.end()), std::set<int>{1}) << "one width, a pixel";
    }
}
