#pragma once
// A recorded, immutable list of drawing operations with the cull rect given
// when recording began. Cheap to copy (shared). Tests read ops() to check
// what was drawn.
#include "gfx/Canvas.h"
#include "gfx/GlyphRun.h"
#include "gfx/Image.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {

class Canvas;
struct PictureOp;

class Picture {
public:
    Picture(); // nothing recorded, empty cull rect

    const Rect& cullRect() const;
    const std::vector<PictureOp>& ops() const;
    int approximateOpCount() const;
    // Unique per recorded picture, for caches.
    std::uint64_t uniqueId() const;

    // Draws the operations through the canvas, under its current matrix and
    // clip; nested pictures go through canvas.drawPicture. Leaves the canvas's
    // save count as it found it. No cull clip here: drawPicture adds it.
    void playback(Canvas& canvas) const;
    // The same with a cache for each path drawn, in order: the n-th DrawPath
    // draws with caches[n]; paths beyond the list draw without one.
    void playback(Canvas& canvas, std::vector<PathCache>& caches) const;

    struct Data;
    explicit Picture(std::shared_ptr<const Data> data);

private:
    std::shared_ptr<const Data> m_data;
};

struct PictureOp {
    enum class Kind : std::uint8_t {
        Save,
        Restore,
        ClipRect,
        Clear,
        DrawPath,
        DrawImageRect,
        DrawBitmap,
        DrawPicture,
        ClipPath,
        DrawGlyphRun
    };

    Kind kind = Kind::Save;
    // The recording canvas's total matrix when the operation was made.
    Matrix matrix;
    // DrawPath, ClipPath: the path as given (untransformed, undashed).
    Path path;
    // ClipPath.
    bool antiAlias = false;
    ClipOp clipOp = ClipOp::Intersect;
    // DrawGlyphRun: the text, its font, origin and alignment.
    GlyphRun glyphRun;
    // DrawPath, DrawImageRect: always; DrawBitmap, DrawPicture: when one was given.
    std::optional<Paint> paint;
    // ClipRect: the clip; DrawImageRect: destination; DrawBitmap: placed bounds.
    Rect rect;
    // DrawImageRect: source part, none for the whole image.
    std::optional<Rect> src;
    // DrawImageRect, DrawBitmap.
    Image image;
    // Clear.
    Color color = 0;
    // DrawPicture: the picture and its own matrix (identity when none was given).
    Picture picture;
    Matrix localMatrix;
};

} // namespace gfx
