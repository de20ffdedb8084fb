#include "gfx/Picture.h"

#include "gfx/Canvas.h"
#include "gfx/canvas/PictureData.h"

namespace gfx {

namespace {

const std::shared_ptr<const Picture::Data>& emptyData() {
    static const auto empty = std::make_shared<const Picture::Data>();
    return empty;
}

// `cache` for a DrawPath only; null draws without one.
void playOne(const PictureOp& op, Canvas& canvas, const Matrix& base, PathCache* cache) {
    using Kind = PictureOp::Kind;
    if (op.kind == Kind::Save) {
        canvas.save();
        return;
    }
    if (op.kind == Kind::Restore) {
        canvas.restore();
        return;
    }
    canvas.setMatrix(base * op.matrix);
    switch (op.kind) {
    case Kind::ClipRect: canvas.clipRect(op.rect); break;
    case Kind::ClipPath: canvas.clipPath(op.path, op.clipOp, op.antiAlias); break;
    case Kind::DrawGlyphRun: canvas.drawGlyphRun(op.glyphRun, *op.paint); break;
    case Kind::Clear: canvas.clear(op.color); break;
    case Kind::DrawPath:
        if (cache)
            canvas.drawPath(op.path, *op.paint, *cache);
        else
            canvas.drawPath(op.path, *op.paint);
        break;
    case Kind::DrawImageRect:
        if (op.src)
            canvas.drawImageRect(op.image, *op.src, op.rect, *op.paint);
        else
            canvas.drawImageRect(op.image, op.rect, *op.paint);
        break;
    case Kind::DrawBitmap:
        canvas.drawImageRect(op.image, op.rect, op.paint ? *op.paint : Paint());
        break;
    case Kind::DrawPicture: canvas.drawPicture(op.picture, &op.localMatrix, op.paint ? &*op.paint : nullptr); break;
    case Kind::Save:
    case Kind::Restore: break;
    }
}

} // namespace

Picture::Picture() : m_data(emptyData()) {}
Picture::Picture(std::shared_ptr<const Data> data) : m_data(data ? std::move(data) : emptyData()) {}

const Rect& Picture::cullRect() const { return m_data->cullRect; }
const std::vector<PictureOp>& Picture::ops() const { return m_data->ops; }
int Picture::approximateOpCount() const { return static_cast<int>(m_data->ops.size()); }
std::uint64_t Picture::uniqueId() const { return m_data->id; }

void Picture::playback(Canvas& canvas) const {
    const Matrix base = canvas.getTotalMatrix();
    const int count = canvas.save();
    for (const PictureOp& op : m_data->ops) playOne(op, canvas, base, nullptr);
    canvas.restoreToCount(count);
}

void Picture::playback(Canvas& canvas, std::vector<PathCache>& caches) const {
    const Matrix base = canvas.getTotalMatrix();
    const int count = canvas.save();
    std::size_t path = 0;
    for (const PictureOp& op : m_data->ops) {
        PathCache* cache = nullptr;
        if (op.kind == PictureOp::Kind::DrawPath && path++ < caches.size())
            cache = &caches[path - 1];
        playOne(op, canvas, base, cache);
    }
    canvas.restoreToCount(count);
}

} // namespace gfx
