#include "gfx/Canvas.h"

#include "gfx/GlyphRun.h"
#include "gfx/Picture.h"
#include "gfx/QtInterop.h"
#include "gfx/canvas/PainterDevice.h"

#include <cmath>

namespace gfx {

Canvas::Canvas(Bitmap& target) : m_device(std::make_unique<canvas::RasterDevice>(qimage(target))) {}
Canvas::Canvas(std::unique_ptr<canvas::Device> device) : m_device(std::move(device)) {}
Canvas::~Canvas() = default;

int Canvas::save() {
    const int count = getSaveCount();
    m_stack.push_back(m_matrix);
    m_device->save();
    return count;
}

void Canvas::restore() {
    if (m_stack.empty()) return;
    m_matrix = m_stack.back();
    m_stack.pop_back();
    m_device->restore();
}

void Canvas::restoreToCount(int count) {
    while (getSaveCount() > std::max(count, 1)) restore();
}

void Canvas::clipRect(const Rect& rect) { m_device->clipRect(rect, m_matrix); }
void Canvas::clipPath(const Path& path, bool antiAlias) {
    m_device->clipPath(path, m_matrix, ClipOp::Intersect, antiAlias);
}
void Canvas::clipPath(const Path& path, ClipOp op, bool antiAlias) { m_device->clipPath(path, m_matrix, op, antiAlias); }
void Canvas::clear(Color color) { m_device->clear(color); }
namespace {

// Geometry beyond the float range (a path, matrix or stroke width with NaN or
// infinite numbers, as nested huge transforms give) has no picture: nothing
// is drawn, and none of it reaches the outliners and rasterisers.
bool hasPicture(const Path& path, const Paint& paint, const Matrix& matrix) {
    return path.isFinite() && matrix.isFinite() && std::isfinite(paint.getStrokeWidth());
}

} // namespace

void Canvas::drawPath(const Path& path, const Paint& paint) {
    if (hasPicture(path, paint, m_matrix)) m_device->drawPath(path, paint, m_matrix);
}
void Canvas::drawPath(const Path& path, const Paint& paint, PathCache& cache) {
    if (hasPicture(path, paint, m_matrix)) m_device->drawCachedPath(path, paint, m_matrix, cache);
}

void Canvas::drawRect(const Rect& rect, const Paint& paint) {
    Path path;
    path.moveTo(rect.left, rect.top).lineTo(rect.right, rect.top).lineTo(rect.right, rect.bottom);
    path.lineTo(rect.left, rect.bottom).close();
    drawPath(path, paint);
}

void Canvas::drawImageRect(const Image& image, const Rect& dst, const Paint& paint) {
    if (dst.isFinite() && m_matrix.isFinite()) m_device->drawImageRect(image, std::nullopt, dst, paint, m_matrix);
}

void Canvas::drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint) {
    if (dst.isFinite() && m_matrix.isFinite()) m_device->drawImageRect(image, src, dst, paint, m_matrix);
}

void Canvas::drawPicture(const Picture& picture, const Matrix* matrix, const Paint* paint) {
    const Matrix local = matrix ? *matrix : Matrix();
    if (m_device->recordPicture(picture, local, paint, m_matrix)) return;
    if (paint && paint->getAlpha() == 0) return;
    const int count = save();
    concat(local);
    clipRect(picture.cullRect());
    const bool group = paint && paint->getAlpha() < 255;
    if (group) m_device->beginGroup(m_matrix.mapRect(picture.cullRect()), paint->getAlpha());
    picture.playback(*this);
    if (group) m_device->endGroup();
    restoreToCount(count);
}

void Canvas::drawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint) {
    m_device->drawBitmap(bitmap, x, y, paint, m_matrix);
}

void Canvas::drawGlyphRun(const GlyphRun& run, const Paint& paint) { m_device->drawGlyphRun(run, paint, m_matrix); }

void Canvas::flush() { m_device->flush(); }

} // namespace gfx
