#include "gfx/PictureRecorder.h"

#include "gfx/GlyphRun.h"
#include "gfx/canvas/Device.h"
#include "gfx/canvas/PictureData.h"

#include <atomic>

namespace gfx {

namespace {

std::uint64_t nextPictureId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Keeps every operation with the matrix it was made under.
class RecordingDevice : public canvas::Device {
public:
    explicit RecordingDevice(std::vector<PictureOp>& ops) : m_ops(ops) {}

    void save() override { add(PictureOp::Kind::Save, Matrix()); }
    void restore() override { add(PictureOp::Kind::Restore, Matrix()); }
    void clipRect(const Rect& rect, const Matrix& matrix) override { add(PictureOp::Kind::ClipRect, matrix).rect = rect; }
    void clipPath(const Path& path, const Matrix& matrix, ClipOp clipOp, bool antiAlias) override {
        PictureOp& op = add(PictureOp::Kind::ClipPath, matrix);
        op.path = path;
        op.clipOp = clipOp;
        op.antiAlias = antiAlias;
    }
    void drawGlyphRun(const GlyphRun& run, const Paint& paint, const Matrix& matrix) override {
        PictureOp& op = add(PictureOp::Kind::DrawGlyphRun, matrix);
        op.glyphRun = run;
        op.paint = paint;
    }
    void clear(Color color) override { add(PictureOp::Kind::Clear, Matrix()).color = color; }

    void drawPath(const Path& path, const Paint& paint, const Matrix& matrix) override {
        PictureOp& op = add(PictureOp::Kind::DrawPath, matrix);
        op.path = path;
        op.paint = paint;
    }

    void drawImageRect(const Image& image, const std::optional<Rect>& src, const Rect& dst, const Paint& paint,
                       const Matrix& matrix) override {
        PictureOp& op = add(PictureOp::Kind::DrawImageRect, matrix);
        op.image = image;
        op.src = src;
        op.rect = dst;
        op.paint = paint;
    }

    void drawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint, const Matrix& matrix) override {
        if (bitmap.isNull()) return;
        PictureOp& op = add(PictureOp::Kind::DrawBitmap, matrix);
        op.image = Image::fromBitmap(bitmap);
        op.rect = Rect::fromXYWH(x, y, static_cast<float>(bitmap.width()), static_cast<float>(bitmap.height()));
        if (paint) op.paint = *paint;
    }

    bool recordPicture(const Picture& picture, const Matrix& local, const Paint* paint,
                       const Matrix& matrix) override {
        PictureOp& op = add(PictureOp::Kind::DrawPicture, matrix);
        op.picture = picture;
        op.localMatrix = local;
        if (paint) op.paint = *paint;
        return true;
    }

    // Nested pictures are kept whole, so no group ever opens here.
    void beginGroup(const Rect&, std::uint8_t) override {}
    void endGroup() override {}

private:
    PictureOp& add(PictureOp::Kind kind, const Matrix& matrix) {
        PictureOp& op = m_ops.emplace_back();
        op.kind = kind;
        op.matrix = matrix;
        return op;
    }

    std::vector<PictureOp>& m_ops;
};

} // namespace

struct PictureRecorder::State {
    std::shared_ptr<Picture::Data> data = std::make_shared<Picture::Data>();
    Canvas canvas{std::make_unique<RecordingDevice>(data->ops)};
};

PictureRecorder::PictureRecorder() = default;
PictureRecorder::~PictureRecorder() = default;

Canvas& PictureRecorder::beginRecording(const Rect& cullRect) {
    m_state = std::make_unique<State>();
    m_state->data->cullRect = cullRect;
    return m_state->canvas;
}

Canvas* PictureRecorder::getRecordingCanvas() { return m_state ? &m_state->canvas : nullptr; }

Picture PictureRecorder::finishRecordingAsPicture() {
    if (!m_state) return Picture();
    // Close saves left open so the picture plays back balanced.
    m_state->canvas.restoreToCount(1);
    auto data = std::move(m_state->data);
    m_state.reset();
    data->id = nextPictureId();
    return Picture(std::move(data));
}

} // namespace gfx
