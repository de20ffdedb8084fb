#include "gfx/canvas/PainterDevice.h"

#include "gfx/QtInterop.h"
#include "gfx/canvas/CellFill.h"
#include "gfx/canvas/DrawPath.h"
#include "gfx/canvas/PathCacheData.h"
#include "gfx/canvas/ShaderBrush.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace gfx::canvas {

namespace {

// Quads stand in for conics within a fifth of a pixel.
constexpr float kDeviceTolerance = 0.2f;
// Curves become lines within a tenth of a pixel before the raster engine sees
// them: its own steps for small shapes are far finer than pixels need.
constexpr float kFlatTolerance = 0.1f;
// Prepared paths one cache keeps: an element's passes at two zoom levels.
constexpr std::size_t kMaxCacheEntries = 8;
// Pixels kept per prepared path (colours or sub-pixel positions), and the
// largest kept, in device pixels: small elements seen whole are the ones
// drawn by the thousand.
constexpr std::size_t kMaxSprites = 2;
constexpr int kMaxSpriteSide = 128;
// Offsets closer than this (device pixels) paint alike: a path moved by whole
// pixels keeps what was prepared for it, though its coordinates round anew.
constexpr double kSamePlace = 1.0 / 1024;
// Sprite places stay this far inside int pixel coordinates.
constexpr double kFarestPixel = 1 << 28;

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
    QPen pen(toQBrush(paint), 1);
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

// The scale Qt's raster engine measures a transform by when it picks a stroker.
double transformScale(const QTransform& t) {
    if (t.type() <= QTransform::TxTranslate) return 1;
    if (t.type() == QTransform::TxScale) return std::max(std::abs(t.m11()), std::abs(t.m22()));
    const double x1 = t.m11() * t.m11() + t.m21() * t.m21(), y1 = t.m12() * t.m12() + t.m22() * t.m22();
    const double x2 = t.m11() * t.m11() + t.m12() * t.m12(), y2 = t.m21() * t.m21() + t.m22() * t.m22();
    return std::sqrt(std::abs(x1 - y1) > std::abs(x2 - y2) ? std::max(x1, y1) : std::max(x2, y2));
}

// The raster engine draws a stroke at most one device pixel wide with its
// hairline stroker and a wider one by filling the outline of its path
// stroker, which QPainterPathStroker makes alike. Only those outlines are
// kept. The width is measured as the engine measures it, in the same double
// arithmetic on the device transform: a width a hair over one pixel (a one
// pixel line at a level's rounded scale) is an outline the engine would make
// again at every draw.
bool strokedAsOutline(const Paint& paint, const QTransform& device) {
    return paint.getStyle() == Paint::Style::Stroke && paint.getStrokeWidth() > 0 &&
           device.type() < QTransform::TxProject && double(paint.getStrokeWidth()) * transformScale(device) > 1;
}

// Whether `moved` is `source` moved by one offset (path units), to within
// `tolerance`: what was prepared for the source then draws it shifted.
bool translationOf(const Path& source, const Path& moved, double tolerance, QPointF& offset) {
    const auto& from = source.points();
    const auto& to = moved.points();
    if (from.empty() || from.size() != to.size() || source.fillType() != moved.fillType() ||
        source.verbs() != moved.verbs() || source.conicWeights() != moved.conicWeights())
        return false;
    const double dx = double(to[0].x) - from[0].x, dy = double(to[0].y) - from[0].y;
    for (std::size_t i = 1; i < from.size(); ++i)
        if (std::abs(double(to[i].x) - from[i].x - dx) > tolerance ||
            std::abs(double(to[i].y) - from[i].y - dy) > tolerance)
            return false;
    offset = QPointF(dx, dy);
    return true;
}

PathCache::Data::Key cacheKey(const Paint& paint) {
    PathCache::Data::Key key;
    key.style = paint.getStyle();
    key.dash = paint.getDashEffect();
    if (key.style == Paint::Style::Stroke) {
        key.width = paint.getStrokeWidth();
        key.cap = paint.getStrokeCap();
        key.join = paint.getStrokeJoin();
        key.miter = paint.getStrokeMiter();
    }
    return key;
}

// What the painter is given for a path: the outline of a stroke wider than
// a pixel (to be filled), or the path itself; curves as lines either way.
// Our own stroker outlines what it can; Qt's stroker, following the curves,
// takes the rest and its outline is flattened after. `plain` is the undashed
// path made before, when there is one.
QPainterPath preparedPath(const Path& path, const Paint& paint, const Matrix& matrix, bool outline,
                          const QPainterPath* plain) {
    if (outline) {
        if (auto made = flatStrokeOutline(path, paint, matrix, kFlatTolerance)) return *std::move(made);
        const QPainterPath curved = toQPainterPath(drawnPath(path, paint, matrix, kDeviceTolerance));
        return flattened(QPainterPathStroker(toQPen(paint)).createStroke(curved), matrix, kFlatTolerance);
    }
    if (plain && !paint.getDashEffect()) return *plain;
    return flatDrawnPath(path, paint, matrix, kFlatTolerance);
}

// Device pixels kept around the device when a fill is cut, and how far a
// fill may reach past the device before it is.
constexpr double kCutMargin = 16;
constexpr double kCutFrom = 4096;

// One polygon cut by the half-plane where inside(point) holds, `cross` the
// point where an edge crosses its border.
template <typename Inside, typename Cross>
QPolygonF cutPolygon(const QPolygonF& polygon, Inside inside, Cross cross) {
    QPolygonF kept;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) kept.append(a);
        if (inside(a) != inside(b)) kept.append(cross(a, b));
    }
    return kept;
}

// A fill reaching far beyond the device (a stroke metres wide, a deep zoom)
// cut to a margin around the device first: Qt's rasteriser otherwise goes
// through every cell its edges cross, out to 32767 pixels each way, band
// after band, which took seconds a tile. Each contour is cut by the device's
// rectangle, which keeps the winding of every point in it. None when the
// fill stays near the device.
std::optional<QPainterPath> cutToDevice(const QPainterPath& path, const QPainter& p) {
    const QPaintDevice* device = p.device();
    const QTransform t = p.deviceTransform();
    if (!device || !t.isInvertible()) return std::nullopt;
    const QRectF area(-kCutMargin, -kCutMargin, device->width() + 2 * kCutMargin, device->height() + 2 * kCutMargin);
    if (area.adjusted(-kCutFrom, -kCutFrom, kCutFrom, kCutFrom).contains(t.mapRect(path.controlPointRect())))
        return std::nullopt;
    const QTransform back = t.inverted();
    QPainterPath cut;
    cut.setFillRule(path.fillRule());
    for (QPolygonF polygon : path.toSubpathPolygons(t)) {
        const auto atX = [](double x) {
            return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
        };
        const auto atY = [](double y) {
            return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
        };
        polygon = cutPolygon(polygon, [&](QPointF q) { return q.x() >= area.left(); }, atX(area.left()));
        polygon = cutPolygon(polygon, [&](QPointF q) { return q.x() <= area.right(); }, atX(area.right()));
        polygon = cutPolygon(polygon, [&](QPointF q) { return q.y() >= area.top(); }, atY(area.top()));
        polygon = cutPolygon(polygon, [&](QPointF q) { return q.y() <= area.bottom(); }, atY(area.bottom()));
        if (polygon.size() >= 3) cut.addPolygon(back.map(polygon));
    }
    return cut;
}

// A plain colour as Qt's raster engine blends it: premultiplied at 16 bits.
QRgb premultipliedColor(const QBrush& brush) {
    return qPremultiply(brush.color().rgba64()).toArgb32();
}

void paintPath(QPainter& p, const QPainterPath& path, const Paint& paint, bool outline) {
    p.setRenderHint(QPainter::Antialiasing, paint.isAntiAlias());
    // A shader's colours carry their own alpha; the paint's scales them. Its
    // tiles keep sharp edges.
    const bool shaded = paint.getShader().has_value();
    p.setOpacity(shaded ? paint.getAlpha() / 255.0 : 1);
    if (shaded) p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (outline || paint.getStyle() == Paint::Style::Fill) {
        const QBrush brush = toQBrush(paint);
        // Many edges: the same pixels in far less time (see CellFill.h).
        if (!shaded && path.elementCount() >= kCellFillElements &&
            fillWithCells(p, path, premultipliedColor(brush)))
            return;
        const std::optional<QPainterPath> cut = cutToDevice(path, p);
        p.fillPath(cut ? *cut : path, brush);
    } else
        p.strokePath(path, toQPen(paint));
    p.setOpacity(1);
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

void PainterDevice::clipPath(const Path& path, const Matrix& matrix, ClipOp op, bool antiAlias) {
    if (!prepare(matrix)) return;
    QPainter* p = target();
    // Qt's raster engine may still cut the clip's edge hard.
    p->setRenderHint(QPainter::Antialiasing, antiAlias);
    QPainterPath area = toQPainterPath(withoutConics(path, kDeviceTolerance / std::max(maxScale(matrix), 1e-6f)));
    if (op == ClipOp::Difference) {
        // Qt has no difference clip: intersect with everything but the path,
        // taken as far as the device reaches under the current transform.
        const QPaintDevice* device = p->device();
        const QRectF reach =
            p->transform().inverted().mapRect(QRectF(-1, -1, device->width() + 2.0, device->height() + 2.0));
        QPainterPath everything;
        everything.addRect(reach.united(area.boundingRect()).adjusted(-1, -1, 1, 1));
        area = everything.subtracted(area);
    }
    p->setClipPath(area, Qt::IntersectClip);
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
    const bool outline = strokedAsOutline(paint, target()->deviceTransform());
    paintPath(*target(), preparedPath(path, paint, matrix, outline, nullptr), paint, outline);
}

void PainterDevice::drawCachedPath(const Path& path, const Paint& paint, const Matrix& matrix, PathCache& cache) {
    if (path.isEmpty() || !prepare(matrix)) return;
    PathCache::Data& data = cache.data();
    QPainter& p = *target();
    // What is painted is taken out of the cache (shared, not copied) and
    // painted after the lock: threads drawing the same element (tiles side
    // by side) wait only while one of them prepares it, never stroke it again.
    QPainterPath prepared;
    bool outline = false;
    std::optional<PlacedSprite> placed;
    {
        std::lock_guard lock(data.mutex);
        prepareCached(data, path, paint, matrix, p, prepared, outline, placed);
    }
    if (placed) {
        p.resetTransform();
        p.setOpacity(1);
        p.drawImage(placed->at, placed->pixels);
        return;
    }
    paintPath(p, prepared, paint, outline);
}

void PainterDevice::prepareCached(PathCache::Data& data, const Path& path, const Paint& paint, const Matrix& matrix,
                                  QPainter& p, QPainterPath& prepared, bool& outline,
                                  std::optional<PlacedSprite>& placed) {
    const QTransform t = p.transform();
    const PathCache::Data::Linear linear{matrix.getScaleX(), matrix.getSkewX(), matrix.getSkewY(), matrix.getScaleY(),
                                         t.m11(), t.m12(), t.m21(), t.m22()};
    // A path that only moved (a dropped selection, a step-and-repeat copy)
    // paints what was prepared for where it was, shifted.
    QPointF shift;
    if (data.linear != linear ||
        (!(data.source == path) &&
         !translationOf(data.source, path, kSamePlace / std::max(transformScale(t), 1e-6), shift))) {
        data.entries.clear();
        data.plain.reset();
        data.linear = linear;
        data.source = path;
        shift = QPointF();
    }
    if (!shift.isNull()) p.setTransform(QTransform::fromTranslate(shift.x(), shift.y()) * t);
    const PathCache::Data::Key key = cacheKey(paint);
    auto entry = std::find_if(data.entries.begin(), data.entries.end(), [&](const auto& e) { return e.key == key; });
    if (entry == data.entries.end()) {
        PathCache::Data::Entry made;
        made.key = key;
        made.outline = strokedAsOutline(paint, p.deviceTransform());
        // The passes of one element share the undashed path and make it once;
        // entries are made where the source lies (shifted when painted).
        const Path& source = data.source;
        if (!made.outline && !key.dash && !data.plain)
            data.plain = flatDrawnPath(source, paint, matrix, kFlatTolerance);
        made.path = preparedPath(source, paint, matrix, made.outline, data.plain ? &*data.plain : nullptr);
        if (data.entries.size() >= kMaxCacheEntries) data.entries.erase(data.entries.begin());
        data.entries.push_back(std::move(made));
        entry = data.entries.end() - 1;
    }
    placed = sprite(p, *entry, paint);
    if (!placed) {
        // Painted after the lock: made here first. Making a sprite made it already.
        if (!entry->primed) {
            primeForSharing(entry->path);
            entry->primed = true;
        }
        prepared = entry->path;
        outline = entry->outline;
    }
}

void PainterDevice::primeForSharing(const QPainterPath& path) {
    // Painting a path makes Qt's form of it (and its bounds) in the shared
    // path the first time; made here, under the cache's lock, threads that
    // paint it together only read it. Off the scratch image nothing is drawn.
    (void)path.controlPointRect();
    (void)path.boundingRect();
    QPainter& scratch = scratchPainter();
    scratch.setTransform(QTransform::fromTranslate(-1e7, -1e7));
    scratch.fillPath(path, Qt::black);
}

QPainter& PainterDevice::scratchPainter() {
    if (!m_scratchPainter) {
        m_scratch = QImage(kMaxSpriteSide, kMaxSpriteSide, QImage::Format_ARGB32_Premultiplied);
        m_scratch.fill(Qt::transparent);
        m_scratchPainter = std::make_unique<QPainter>(&m_scratch);
        // A sprite is one fill over transparency, which reaches each pixel
        // once: replacing gives the pixels blending over gives. The raster
        // engine replaces inline, where it hands a translucent colour's long
        // run of spans (drawn outside Qt's pool) to the pool's threads and
        // waits for them, far longer than a small sprite takes.
        m_scratchPainter->setCompositionMode(QPainter::CompositionMode_Source);
    }
    return *m_scratchPainter;
}

std::optional<PainterDevice::PlacedSprite> PainterDevice::sprite(QPainter& p, PathCache::Data::Entry& entry,
                                                                 const Paint& paint) {
    // Only a fill blends each pixel once, the way compositing the sprite does;
    // a clip or another composition mode would blend differently.
    if (!entry.outline && paint.getStyle() != Paint::Style::Fill) return std::nullopt;
    if (paint.getShader()) return std::nullopt;
    if (p.hasClipping() || p.compositionMode() != QPainter::CompositionMode_SourceOver) return std::nullopt;
    const QPaintDevice* device = p.device();
    if (device->devType() != QInternal::Image) return std::nullopt;
    const QImage& target = *static_cast<const QImage*>(device);
    if (target.format() != QImage::Format_ARGB32_Premultiplied || target.devicePixelRatio() != 1) return std::nullopt;
    const QTransform t = p.deviceTransform();
    if (t.type() >= QTransform::TxProject) return std::nullopt;
    const double wholeX = std::floor(t.dx()), wholeY = std::floor(t.dy());
    // Beyond int pixel coordinates (a degenerate scale) the ordinary drawing takes it.
    if (!(std::abs(wholeX) < kFarestPixel && std::abs(wholeY) < kFarestPixel)) return std::nullopt;
    const double fractionX = t.dx() - wholeX, fractionY = t.dy() - wholeY;
    const Color color = paint.getColor();
    auto sprite = std::find_if(entry.sprites.begin(), entry.sprites.end(), [&](const auto& s) {
        return s.color == color && s.antialias == paint.isAntiAlias() &&
               std::abs(s.fractionX - fractionX) <= kSamePlace && std::abs(s.fractionY - fractionY) <= kSamePlace;
    });
    if (sprite == entry.sprites.end()) {
        const QTransform local(t.m11(), t.m12(), t.m21(), t.m22(), fractionX, fractionY);
        const QRectF mapped = local.mapRect(entry.path.controlPointRect());
        if (!(std::abs(mapped.left()) < kFarestPixel && std::abs(mapped.right()) < kFarestPixel &&
              std::abs(mapped.top()) < kFarestPixel && std::abs(mapped.bottom()) < kFarestPixel))
            return std::nullopt;
        const QRect area = mapped.toAlignedRect().adjusted(-1, -1, 1, 1);
        if (area.width() > kMaxSpriteSide || area.height() > kMaxSpriteSide) return std::nullopt;
        // Nothing is kept for a path off the target.
        if (!area.translated(int(wholeX), int(wholeY)).intersects(target.rect())) return std::nullopt;
        scratchPainter();
        m_scratchPainter->setTransform(local * QTransform::fromTranslate(-area.left(), -area.top()));
        m_scratchPainter->setRenderHint(QPainter::Antialiasing, paint.isAntiAlias());
        m_scratchPainter->fillPath(entry.path, QColor::fromRgba(color));
        // That fill made Qt's form of the path, as priming it would.
        (void)entry.path.boundingRect();
        entry.primed = true;
        PathCache::Data::Sprite made{color, paint.isAntiAlias(), fractionX, fractionY, area.topLeft(),
                                     m_scratch.copy(0, 0, area.width(), area.height())};
        for (int y = 0; y < area.height(); ++y)
            std::fill_n(reinterpret_cast<quint32*>(m_scratch.scanLine(y)), area.width(), 0u);
        if (entry.sprites.size() >= kMaxSprites) entry.sprites.erase(entry.sprites.begin());
        entry.sprites.push_back(std::move(made));
        sprite = entry.sprites.end() - 1;
    }
    return PlacedSprite{QPoint(int(wholeX) + sprite->offset.x(), int(wholeY) + sprite->offset.y()), sprite->pixels};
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
