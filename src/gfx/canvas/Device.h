#pragma once
// What a Canvas target implements. The canvas keeps the matrix stack and hands
// each operation its total matrix; devices keep the clip through save/restore.
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"
#include "gfx/PathCache.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <optional>

namespace gfx {
class Picture;
}

namespace gfx::canvas {

class Device {
public:
    virtual ~Device() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void clipRect(const Rect& rect, const Matrix& matrix) = 0;
    virtual void clipPath(const Path& path, const Matrix& matrix, ClipOp op, bool antiAlias) = 0;
    virtual void clear(Color color) = 0;
    virtual void drawPath(const Path& path, const Paint& paint, const Matrix& matrix) = 0;
    // Targets that prepare paths keep what they prepared in the cache; the
    // others draw as drawPath does.
    virtual void drawCachedPath(const Path& path, const Paint& paint, const Matrix& matrix, PathCache& cache);
    virtual void drawImageRect(const Image& image, const std::optional<Rect>& src, const Rect& dst,
                               const Paint& paint, const Matrix& matrix) = 0;
    // Draws the run's outline path; a recorder keeps the run.
    virtual void drawGlyphRun(const GlyphRun& run, const Paint& paint, const Matrix& matrix);
    virtual void drawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint, const Matrix& matrix);
    // A recorder keeps the nested picture and returns true; other devices
    // return false and the canvas plays the picture back through them.
    virtual bool recordPicture(const Picture& picture, const Matrix& local, const Paint* paint,
                               const Matrix& matrix);
    // Everything drawn until endGroup composites as one group at `alpha`.
    // deviceBounds (device space) bounds what the group can touch.
    virtual void beginGroup(const Rect& deviceBounds, std::uint8_t alpha) = 0;
    virtual void endGroup() = 0;
    virtual void flush() {}
};

} // namespace gfx::canvas
