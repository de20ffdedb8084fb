#pragma once
// A canvas target drawing through a QPainter: raster bitmaps and painters
// handed in by Qt Quick items. Groups draw into an offscreen layer that is
// composited at the group's alpha.
#include "gfx/canvas/Device.h"
#include "gfx/canvas/PathCacheData.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

namespace gfx::canvas {

class PainterDevice : public Device {
public:
    // Draws through `painter`, which must stay active while the device lives;
    // the painter's transform stays beneath every canvas matrix.
    explicit PainterDevice(QPainter& painter);
    ~PainterDevice() override;

    void save() override;
    void restore() override;
    void clipRect(const Rect& rect, const Matrix& matrix) override;
    void clipPath(const Path& path, const Matrix& matrix, ClipOp op, bool antiAlias) override;
    void clear(Color color) override;
    void drawPath(const Path& path, const Paint& paint, const Matrix& matrix) override;
    void drawCachedPath(const Path& path, const Paint& paint, const Matrix& matrix, PathCache& cache) override;
    void drawImageRect(const Image& image, const std::optional<Rect>& src, const Rect& dst, const Paint& paint,
                       const Matrix& matrix) override;
    void beginGroup(const Rect& deviceBounds, std::uint8_t alpha) override;
    void endGroup() override;

protected:
    PainterDevice() = default;
    void attach(QPainter& painter);
    // Composites groups left open, innermost first.
    void finishGroups();

private:
    struct Layer {
        std::unique_ptr<QImage> image; // on the heap: its painter keeps its address
        std::unique_ptr<QPainter> painter;
        QTransform base;
        QPointF origin;
        std::uint8_t alpha = 255;
    };

    // The painter drawing now (a group's layer or the target); null when inactive.
    QPainter* target();
    const QTransform& base() const { return m_layers.empty() ? m_base : m_layers.back().base; }
    // Sets the painter's transform for `matrix`; false when there is nothing to draw on.
    bool prepare(const Matrix& matrix);
    // Makes what painting reads lazily from a shared path before threads share it.
    void primeForSharing(const QPainterPath& path);
    QPainter& scratchPainter();
    // A small element's pixels and where they go on the target.
    struct PlacedSprite {
        QPoint at;
        QImage pixels;
    };
    // The cache's entry for the paint, made when missing: its sprite for this
    // position, or else the path to paint. Called with the cache locked.
    void prepareCached(PathCache::Data& data, const Path& path, const Paint& paint, const Matrix& matrix, QPainter& p,
                       QPainterPath& prepared, bool& outline, std::optional<PlacedSprite>& placed);
    // The entry's pixels for this paint and position, painted first when
    // missing; none when the target or the path does not suit.
    std::optional<PlacedSprite> sprite(QPainter& p, PathCache::Data::Entry& entry, const Paint& paint);

    // Sprites are painted here and copied out.
    QImage m_scratch;
    std::unique_ptr<QPainter> m_scratchPainter;
    QPainter* m_painter = nullptr;
    QTransform m_base;
    std::vector<Layer> m_layers;
};

// Draws into a bitmap's pixels with a painter of its own.
class RasterDevice : public PainterDevice {
public:
    explicit RasterDevice(QImage& target);
    ~RasterDevice() override;

private:
    QPainter m_own;
};

} // namespace gfx::canvas
