#pragma once
// A round progress indicator: a progress arc from the top, clockwise, over a
// filled disc inside an outer ring (see ProgressRing.h). It has no text.
// `progress` is the fraction of the full turn (1 = 360 degrees) and drives the
// arc; every property change repaints. Sizes are surface pixels: the stroke
// width does not grow with the screen's pixel ratio. QML properties:
// `progress`, `progressColor`, `ringBaseColor`, `ringProgressColor`,
// `strokeWidth`.
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

class CircularProgressBarView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ Progress WRITE SetProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor progressColor READ ProgressColor WRITE SetProgressColor NOTIFY progressColorChanged)
    Q_PROPERTY(QColor ringBaseColor READ RingBaseColor WRITE SetRingBaseColor NOTIFY ringBaseColorChanged)
    Q_PROPERTY(QColor ringProgressColor READ RingProgressColor WRITE SetRingProgressColor NOTIFY
                   ringProgressColorChanged)
    Q_PROPERTY(float strokeWidth READ StrokeWidth WRITE SetStrokeWidth NOTIFY strokeWidthChanged)
public:
    explicit CircularProgressBarView(QQuickItem* parent = nullptr);

    double Progress() const { return m_progress; }
    void SetProgress(double progress);
    QColor ProgressColor() const { return m_progressColor; }
    void SetProgressColor(const QColor& color);
    QColor RingBaseColor() const { return m_ringBaseColor; }
    void SetRingBaseColor(const QColor& color);
    QColor RingProgressColor() const { return m_ringProgressColor; }
    void SetRingProgressColor(const QColor& color);
    float StrokeWidth() const { return m_strokeWidth; }
    void SetStrokeWidth(float width);

    void paint(QPainter* painter) override;

signals:
    void progressChanged();
    void progressColorChanged();
    void ringBaseColorChanged();
    void ringProgressColorChanged();
    void strokeWidthChanged();

private:
    template <class T>
    void Set(T& field, const T& value, void (CircularProgressBarView::*changed)());

    double m_progress = 0;
    QColor m_progressColor = QColor::fromRgba(0xFF0000FFu);
    QColor m_ringBaseColor = QColor::fromRgba(0xFF808080u);
    QColor m_ringProgressColor = QColor::fromRgba(0xFF0000FFu);
    float m_strokeWidth = 10;
};

} // namespace controls
