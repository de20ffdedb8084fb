#include "controls/progress/CircularProgressBarView.h"

#include "controls/progress/ProgressRing.h"
#include "gfx/QtInterop.h"

#include <QPainter>

#include <cmath>

namespace controls {

CircularProgressBarView::CircularProgressBarView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

template <class T>
void CircularProgressBarView::Set(T& field, const T& value, void (CircularProgressBarView::*changed)()) {
    if (field == value)
        return;
    field = value;
    update();
    emit(this->*changed)();
}

void CircularProgressBarView::SetProgress(double progress) {
    Set(m_progress, progress, &CircularProgressBarView::progressChanged);
}

void CircularProgressBarView::SetProgressColor(const QColor& color) {
    Set(m_progressColor, color, &CircularProgressBarView::progressColorChanged);
}

void CircularProgressBarView::SetRingBaseColor(const QColor& color) {
    Set(m_ringBaseColor, color, &CircularProgressBarView::ringBaseColorChanged);
}

void CircularProgressBarView::SetRingProgressColor(const QColor& color) {
    Set(m_ringProgressColor, color, &CircularProgressBarView::ringProgressColorChanged);
}

void CircularProgressBarView::SetStrokeWidth(float width) {
    Set(m_strokeWidth, width, &CircularProgressBarView::strokeWidthChanged);
}

void CircularProgressBarView::paint(QPainter* painter) {
    // Drawn in the pixels of the painter's target (the item's texture), how
    // ever the scene graph scales it to the screen's pixel ratio.
    const QTransform toPixels = painter->deviceTransform();
    const double scale = std::hypot(toPixels.m11(), toPixels.m12());
    if (!(scale > 0))
        return;
    const int width = static_cast<int>(std::lround(this->width() * scale));
    const int height = static_cast<int>(std::lround(this->height() * scale));
    std::unique_ptr<gfx::Canvas> canvas = gfx::makePainterCanvas(*painter);
    canvas->scale(static_cast<float>(1 / scale), static_cast<float>(1 / scale));
    ProgressRingLook look;
    look.progress = m_progress;
    look.progressColor = m_progressColor.rgba();
    look.ringBaseColor = m_ringBaseColor.rgba();
    look.ringProgressColor = m_ringProgressColor.rgba();
    look.strokeWidth = m_strokeWidth;
    DrawProgressRing(*canvas, width, height, look);
    canvas->flush();
}

} // namespace controls
