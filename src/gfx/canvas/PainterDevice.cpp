#include "gfx/canvas/PainterDevice.h"

#include "gfx/QtInterop.h"
#include "gfx/canvas/DrawPath.h"

#include <cmath>

namespace gfx::canvas {

namespace {

// Quads stand in for conics within a fifth of a pixel.
constexpr float kDeviceTolerance = 0.2f;

QRectF toQRect(const Rect& r) {
    if (r.isEmpty()) return {};
    return QRectF(r.left, r.top, r.width(), r.height());
}

Qt::PenCapStyle toQCap(Paint::Cap cap) {
    switch (cap) {
    case Paint::Cap::Round: return Qt::RoundCap;
    case Paint::Cap::Square: return Qt::SquareCap;
    case Paint::Cap::Butt: break;
    }
    return Qt::FlatCap;
}

Qt::PenJoinStyle toQJoin(const Paint& paint) {
    switch (paint.getStrokeJoin()) {
    case Paint::Join::Round: return Qt::RoundJoin;
    case Paint::Join::Bevel: return Qt::BevelJoin;
    case Paint::Join::Miter: break;
    }
    // Qt's SVG miter falls back to a bevel past the limit, as Skia's does
    // (the plain Qt miter clips the point instead). A limit below 1 never miters.
    return paint.getStrokeMiter() < 1 ? Qt::BevelJoin : Qt::SvgMiterJoin;
}

QPen toQPen(const Paint& paint) {
    QPen pen(QColor::fromRgba(paint.getColor()));
    if (paint.getStrokeWidth() <= 0) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
    } else {
        pen.setWidthF(paint.getStrokeWidth());
    }
    pen.setCapStyle(toQCap(paint.getStrokeCap()));
    pen.setJoinStyle(toQJoin(paint));
    pen.setMiterLimit(paint.getStrokeMiter());
    return pen;
}

// An A8 image draws as the paint's colour through the image's coverage.
QImage tinted(const QImage& alpha, Color color) {
    QImage out(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor::fromRgb(colorGetR(color), colorGetG(color), colorGetB(color)));
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, alpha);
    return out;
}

} // namespace

PainterDevice::PainterDevice(QPainter& painter) { attach(painter); }
PainterDevice::~PainterDevice() { finishGroups(); }

void PainterDevice::attach(QPainter& painter) {
    m_painter = &painter;
    m_base = painter.isActive() ? painter.transform() : QTransform();
}

QPainter* PainterDevice::target() {
    if (!m_layers.empty()) return m_layers.back().painter.get();
    return m_painter && m_painter->isActive() ? m_painter : nullptr;
}

bool PainterDevice::prepare(const Matrix& matrix) {
    QPainter* p = target();
    if (!p) return false;
    p->setTransform(toQTransform(matrix) * base());
    return true;
}

void PainterDevice::save() {
    if (QPainter* p = target()) p->save();
}

void PainterDevice::restore() {
    if (QPainter* p = target()) p->restore();
}

void PainterDevice::clipRect(const Rect& rect, const Matrix& matrix) {
    if (!prepare(matrix)) return;
    target()->setClipRect(toQRect(rect), Qt::IntersectClip);
}

void PainterDevice::clear(Color color) {
    QPainter* p = target();
    if (!p) return;
    p->save();
    p->resetTransform();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QPaintDevice* device = p->device();
    const qreal dpr = device->devicePixelRatioF();
    p->fillRect(QRectF(0, 0, device->width() / dpr, device->height() / dpr), QColor::fromRgba(color));
    p->restore();
}

void PainterDevice::drawPath(const Path& path, const Paint& paint, const Matrix& matrix) {
    if (path.isEmpty() || !prepare(matrix)) return;
    const QPainterPath qpath = toQPainterPath(drawnPath(path, paint, matrix, kDeviceTolerance));
    QPainter* p = target();
    p->setRenderHint(QPainter::Antialiasing, paint.isAntiAlias());
    p->setOpacity(1);
    if (paint.getStyle() == Paint::Style::Fill)
        p->fillPath(qpath, QColor::fromRgba(paint.getColor()));
    else
        p->strokePath(qpath, toQPen(paint));
}

void PainterDevice::drawImageRect(const Image& image, const std::optional<Rect>& src, const Rect& dst,
                                  const Paint& paint, const Matrix& matrix) {
    const QImage& source = qimage(image);
    if (source.isNull() || dst.isEmpty() || !prepare(matrix)) return;
    const QImage colored = source.format() == QImage::Format_Alpha8 ? tinted(source, paint.getColor()) : QImage();
    QPainter* p = target();
    p->setRenderHint(QPainter::Antialiasing, paint.isAntiAlias());
    p->setRenderHint(QPainter::SmoothPixmapTransform, paint.isFiltered());
    p->setOpacity(paint.getAlpha() / 255.0);
    const QRectF from = src ? toQRect(*src) : QRectF(source.rect());
    p->drawImage(toQRect(dst), colored.isNull() ? source : colored, from);
    p->setOpacity(1);
}

void PainterDevice::beginGroup(const Rect& deviceBounds, std::uint8_t alpha) {
    Layer layer;
    layer.alpha = alpha;
    if (QPainter* p = target()) {
        const QPaintDevice* device = p->device();
        const qreal dpr = device->devicePixelRatioF();
        const QRectF visible(0, 0, device->width() / dpr, device->height() / dpr);
        const QRect area = base().mapRect(toQRect(deviceBounds)).intersected(visible).toAlignedRect();
        if (!area.isEmpty()) {
            layer.image = std::make_unique<QImage>(std::ceil(area.width() * dpr), std::ceil(area.height() * dpr),
                                                   QImage::Format_ARGB32_Premultiplied);
            layer.image->setDevicePixelRatio(dpr);
            layer.image->fill(Qt::transparent);
            layer.painter = std::make_unique<QPainter>(layer.image.get());
            layer.origin = area.topLeft();
            layer.base = base() * QTransform::fromTranslate(-area.left(), -area.top());
        }
    }
    m_layers.push_back(std::move(layer));
}

void PainterDevice::endGroup() {
    if (m_layers.empty()) return;
    Layer layer = std::move(m_layers.back());
    m_layers.pop_back();
    if (!layer.painter) return;
    layer.painter->end();
    QPainter* p = target();
    if (!p) return;
    p->save();
    p->resetTransform();
    p->setOpacity(layer.alpha / 255.0);
    p->drawImage(layer.origin, *layer.image);
    p->restore();
}

void PainterDevice::finishGroups() {
    while (!m_layers.empty()) endGroup();
}

RasterDevice::RasterDevice(QImage& target) {
    if (!target.isNull()) m_own.begin(&target);
    attach(m_own);
}

RasterDevice::~RasterDevice() {
    finishGroups();
    if (m_own.isActive()) m_own.end();
}

} // namespace gfx::canvas
