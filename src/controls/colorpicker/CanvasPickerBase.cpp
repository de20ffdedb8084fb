#include "controls/colorpicker/CanvasPickerBase.h"

#include "gfx/QtInterop.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <cmath>
#include <limits>

namespace controls::colorpicker {

namespace {

Q_LOGGING_CATEGORY(lcPicker, "stitchwork.colorpicker")

gfx::Paint markerRing(gfx::Color color, float width) {
    gfx::Paint paint(color);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(width);
    paint.setAntiAlias(true);
    return paint;
}

} // namespace

PickerCanvasView::PickerCanvasView(CanvasPickerBase& picker) : QQuickPaintedItem(&picker), m_picker(picker) {
    setAntialiasing(true);
}

void PickerCanvasView::paint(QPainter* painter) { m_picker.PaintCanvas(*painter); }

CanvasPickerBase::CanvasPickerBase(QQuickItem* parent)
    : ColorPickerViewBase(parent), m_canvasView(new PickerCanvasView(*this)) {
    m_touchEffect.SetCapture(true);
    connect(&m_touchEffect, &ColorPickerTouchEffect::TouchAction, this, &CanvasPickerBase::TouchEffect_TouchAction);
    m_platformEffect.OnAttached(this, &m_touchEffect);
}

CanvasPickerBase::~CanvasPickerBase() { m_platformEffect.OnDetached(); }

void CanvasPickerBase::SetPickerRadiusScale(float scale) {
    if (scale == m_pickerRadiusScale) return;
    m_pickerRadiusScale = scale;
    InvalidateSurface();
    emit pickerRadiusScaleChanged();
}

double CanvasPickerBase::DevicePixelRatio() const {
    if (const QQuickWindow* w = window()) return w->effectiveDevicePixelRatio();
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

QSizeF CanvasPickerBase::GetCanvasSize() const {
    const double ratio = DevicePixelRatio();
    return {static_cast<float>(width() * ratio), static_cast<float>(height() * ratio)};
}

gfx::Point CanvasPickerBase::ConvertToPixel(QPointF location) const {
    const QSizeF canvas = GetCanvasSize();
    return {static_cast<float>(canvas.width() * location.x() / width()),
            static_cast<float>(canvas.height() * location.y() / height())};
}

void CanvasPickerBase::InvalidateSurface() {
    polish();
    m_canvasView->update();
}

void CanvasPickerBase::PaintPicker(gfx::Canvas& canvas, gfx::Point point) const {
    const float p = GetPickerRadiusPixels();
    canvas.drawCircle(point.x, point.y, p - 2, markerRing(gfx::kColorWhite, 2));
    const gfx::Paint black = markerRing(gfx::kColorBlack, 1);
    canvas.drawCircle(point.x, point.y, p - 4, black);
    canvas.drawCircle(point.x, point.y, p, black);
}

void CanvasPickerBase::RenderSurface(gfx::Canvas& canvas) {
    PrepareSurface();
    const QSizeF size = GetCanvasSize();
    OnPaintSurface(canvas, static_cast<float>(size.width()), static_cast<float>(size.height()));
}

void CanvasPickerBase::PaintCanvas(QPainter& painter) {
    // The painter works in item units (whatever it does beneath them); the
    // picker draws in canvas pixels.
    const QSizeF size = GetCanvasSize();
    if (size.isEmpty()) return;
    painter.scale(width() / size.width(), height() / size.height());
    const std::unique_ptr<gfx::Canvas> canvas = gfx::makePainterCanvas(painter);
    OnPaintSurface(*canvas, static_cast<float>(size.width()), static_cast<float>(size.height()));
    canvas->flush();
}

void CanvasPickerBase::UpdateMeasure() {
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    const SizeRequest measure = GetMeasure(widthValid() && width() > 0 ? width() : unbounded, unbounded);
    if (std::isnan(measure.Request.width()) || std::isnan(measure.Request.height())) {
        qCWarning(lcPicker) << "NaN is not a valid value for"
                            << (std::isnan(measure.Request.width()) ? "width" : "height");
        return;
    }
    setImplicitSize(measure.Request.width(), measure.Request.height());
}

void CanvasPickerBase::TouchEffect_TouchAction(QQuickItem*, const ColorPickerTouchActionEventArgs& args) {
    switch (args.Type) {
    case ColorPickerTouchActionType::Pressed: OnTouchActionPressed(args); break;
    case ColorPickerTouchActionType::Moved: OnTouchActionMoved(args); break;
    case ColorPickerTouchActionType::Released: OnTouchActionReleased(args); break;
    case ColorPickerTouchActionType::Cancelled: OnTouchActionCancelled(args); break;
    case ColorPickerTouchActionType::Entered:
    case ColorPickerTouchActionType::Exited: break;
    }
}

void CanvasPickerBase::componentComplete() {
    ColorPickerViewBase::componentComplete();
    UpdateMeasure();
}

void CanvasPickerBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    ColorPickerViewBase::geometryChange(newGeometry, oldGeometry);
    m_canvasView->setSize(newGeometry.size());
    if (newGeometry.width() != oldGeometry.width() && isComponentComplete()) UpdateMeasure();
    if (newGeometry.size() != oldGeometry.size()) InvalidateSurface();
}

void CanvasPickerBase::itemChange(ItemChange change, const ItemChangeData& value) {
    ColorPickerViewBase::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) InvalidateSurface();
}

void CanvasPickerBase::updatePolish() {
    PrepareSurface();
    m_canvasView->update();
}

void CanvasPickerBase::mousePressEvent(QMouseEvent* event) { m_platformEffect.OnMouseEvent(event); }
void CanvasPickerBase::mouseMoveEvent(QMouseEvent* event) { m_platformEffect.OnMouseEvent(event); }
void CanvasPickerBase::mouseReleaseEvent(QMouseEvent* event) { m_platformEffect.OnMouseEvent(event); }
void CanvasPickerBase::mouseDoubleClickEvent(QMouseEvent* event) { m_platformEffect.OnMouseEvent(event); }
void CanvasPickerBase::mouseUngrabEvent() { m_platformEffect.OnMouseUngrab(); }
void CanvasPickerBase::touchEvent(QTouchEvent* event) { m_platformEffect.OnTouchEvent(event); }
void CanvasPickerBase::touchUngrabEvent() { m_platformEffect.OnTouchUngrab(); }
void CanvasPickerBase::hoverEnterEvent(QHoverEvent* event) { m_platformEffect.OnHoverEvent(event); }
void CanvasPickerBase::hoverMoveEvent(QHoverEvent* event) { m_platformEffect.OnHoverEvent(event); }
void CanvasPickerBase::hoverLeaveEvent(QHoverEvent* event) { m_platformEffect.OnHoverEvent(event); }

} // namespace controls::colorpicker
