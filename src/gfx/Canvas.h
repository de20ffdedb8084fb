#pragma once
// One drawing API over every target: raster bitmaps (premultiplied or not,
// A8 coverage, opaque), picture recording, PDF pages and a QPainter handed in
// by a Qt Quick item (see QtInterop.h). Save counts follow Skia: the count
// starts at 1 and save() returns the count before saving.
#include "gfx/Bitmap.h"
#include "gfx/Image.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"
#include "gfx/PathCache.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {

class Picture;
struct GlyphRun;

// How a clip path combines with the clip so far.
enum class ClipOp : std::uint8_t { Intersect, Difference };
namespace canvas {
class Device;
}

class Canvas {
public:
    // Draws into the bitmap, which must outlive the canvas; its colour type
    // picks the target (premultiplied, unpremultiplied, A8 coverage, opaque).
    explicit Canvas(Bitmap& target);
    // For gfx's own targets.
    explicit Canvas(std::unique_ptr<canvas::Device> device);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const Matrix& getTotalMatrix() const { return m_matrix; }
    void setMatrix(const Matrix& matrix) { m_matrix = matrix; }
    void resetMatrix() { m_matrix = Matrix(); }
    // Pre-concatenates: matrix applies to drawing first, then the current one.
    void concat(const Matrix& matrix) { m_matrix.preConcat(matrix); }
    void translate(float dx, float dy) { m_matrix.preTranslate(dx, dy); }
    void scale(float sx, float sy) { m_matrix.preScale(sx, sy); }
    void rotate(float degrees) { m_matrix.preRotate(degrees); }

    // Saves matrix and clip; returns the save count before saving.
    int save();
    // Does nothing at the bottom of the stack.
    void restore();
    // Restores until the count is `count` (at least 1).
    void restoreToCount(int count);
    int getSaveCount() const { return static_cast<int>(m_stack.size()) + 1; }

    // Intersects the clip with the rectangle under the current matrix.
    void clipRect(const Rect& rect);
    // Intersects the clip with the path's area (its fill type) under the matrix.
    void clipPath(const Path& path, bool antiAlias = false);
    // With Difference, removes the path's area from the clip instead.
    void clipPath(const Path& path, ClipOp op, bool antiAlias = false);

    // Replaces every pixel inside the clip with the colour.
    void clear(Color color);
    void drawPath(const Path& path, const Paint& paint);
    // The same pixels; a raster target keeps what it prepares (the path as
    // its rasteriser takes it, a wide stroke's outline) in the cache and
    // reuses it while path, paint geometry and the matrix's scale and skew
    // stay the same (see PathCache.h).
    void drawPath(const Path& path, const Paint& paint, PathCache& cache);
    void drawRect(const Rect& rect, const Paint& paint);
    void drawCircle(float cx, float cy, float radius, const Paint& paint);
    void drawLine(float x0, float y0, float x1, float y1, const Paint& paint);
    // The arc as Path::addArc makes it; with useCenter a wedge closed through
    // the oval's centre.
    void drawArc(const Rect& oval, float startDegrees, float sweepDegrees, bool useCenter, const Paint& paint);
    // Stretches the image (or its src part) into dst. Only the paint's alpha
    // applies to a colour image (an A8 image is tinted with the paint's
    // colour); the paint's filter quality picks bilinear sampling.
    void drawImageRect(const Image& image, const Rect& dst, const Paint& paint = Paint());
    void drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint = Paint());
    // Plays the picture back under `matrix` (pre-concatenated), clipped to its
    // cull rect; with a paint, the paint's alpha applies to the picture as a group.
    void drawPicture(const Picture& picture, const Matrix* matrix = nullptr, const Paint* paint = nullptr);
    // Draws the bitmap unscaled with its top-left corner at (x, y).
    void drawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint = nullptr);
    // Fills (or strokes) the run's glyph outlines with the paint; a recording
    // keeps the run itself.
    void drawGlyphRun(const GlyphRun& run, const Paint& paint);

    // Raster and PDF targets write as they go; a QPainter target is flushed.
    void flush();

private:
    std::unique_ptr<canvas::Device> m_device;
    Matrix m_matrix;
    std::vector<Matrix> m_stack;
};

} // namespace gfx
