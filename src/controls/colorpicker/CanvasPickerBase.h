#pragma once
// A picker drawn through a gfx canvas on a painted child that fills it, in
// canvas pixels (the item's size times the window's device pixel ratio).
// Changes that move a marker call InvalidateSurface: the next polish prepares
// the drawing state (PrepareSurface) and the next paint only draws.
#include "controls/colorpicker/ColorPickerTouchEffect.h"
#include "controls/colorpicker/ColorPickerViewBase.h"
#include "controls/colorpicker/platform/ColorPickerTouchEffectUWP.h"
#include "gfx/Canvas.h"
#include "gfx/Point.h"

#include <QQuickPaintedItem>
#include <QSizeF>

namespace controls::colorpicker {

struct SizeRequest {
    QSizeF Request;
    QSizeF Minimum;
};

class CanvasPickerBase;

// The painted child: hands its painter to the picker.
class PickerCanvasView : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit PickerCanvasView(CanvasPickerBase& picker);
    void paint(QPainter* painter) override;

private:
    CanvasPickerBase& m_picker;
};

class CanvasPickerBase : public ColorPickerViewBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(CanvasPickerBase)
    QML_UNCREATABLE("a base of the colour pickers")
    Q_PROPERTY(float pickerRadiusScale READ PickerRadiusScale WRITE SetPickerRadiusScale NOTIFY
                   pickerRadiusScaleChanged)

public:
    explicit CanvasPickerBase(QQuickItem* parent = nullptr);
    ~CanvasPickerBase() override;

    float PickerRadiusScale() const { return m_pickerRadiusScale; }
    void SetPickerRadiusScale(float scale);

    virtual float GetPickerRadiusPixels() const = 0;
    virtual float GetPickerRadiusPixels(QSizeF canvasSize) const = 0;
    virtual SizeRequest GetMeasure(double widthConstraint, double heightConstraint) const = 0;
    virtual float GetSize() const = 0;
    virtual float GetSize(QSizeF canvasSize) const = 0;
    // Draws the whole picker on a canvas of this pixel size; state comes from
    // PrepareSurface.
    virtual void OnPaintSurface(gfx::Canvas& canvas, float width, float height) = 0;
    virtual void OnTouchActionPressed(const ColorPickerTouchActionEventArgs& args) = 0;
    virtual void OnTouchActionMoved(const ColorPickerTouchActionEventArgs& args) = 0;
    virtual void OnTouchActionReleased(const ColorPickerTouchActionEventArgs& args) = 0;
    virtual void OnTouchActionCancelled(const ColorPickerTouchActionEventArgs& args) = 0;

    // Canvas size in pixels: the item's size times the device pixel ratio.
    QSizeF GetCanvasSize() const;
    // A position in the item's units as a canvas pixel.
    gfx::Point ConvertToPixel(QPointF location) const;
    // Requests a repaint; the drawing state is prepared at the next polish.
    void InvalidateSurface();
    // The round marker: a white ring between two thin black ones.
    void PaintPicker(gfx::Canvas& canvas, gfx::Point point) const;

    // What a repaint draws, prepared first (tests, benchmarks).
    void RenderSurface(gfx::Canvas& canvas);
    // Implicit size from GetMeasure for the given width (else unbounded).
    void UpdateMeasure();

    ColorPickerTouchEffect& TouchEffect() { return m_touchEffect; }
    ColorPickerTouchEffectUWP& PlatformTouchEffect() { return m_platformEffect; }

signals:
    void pickerRadiusScaleChanged();

protected:
    // Drawing state for the next paint (marker positions); runs at polish.
    virtual void PrepareSurface() {}
    void TouchEffect_TouchAction(QQuickItem* sender, const ColorPickerTouchActionEventArgs& args);

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    friend class PickerCanvasView;
    void PaintCanvas(QPainter& painter);
    double DevicePixelRatio() const;

    float m_pickerRadiusScale = 0.05f;
    PickerCanvasView* m_canvasView; // child item
    ColorPickerTouchEffect m_touchEffect;
    ColorPickerTouchEffectUWP m_platformEffect;
};

} // namespace controls::colorpicker
