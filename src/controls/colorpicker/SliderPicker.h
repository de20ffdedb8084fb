#pragma once
// Parallel gradient tracks, one per colour channel, each with a round marker;
// dragging a marker changes that channel of the colour and keeps the others.
// Horizontal tracks are stacked top to bottom, vertical ones stand left to
// right, sharing the picker's thickness equally. Values 0..1 run from 2p to
// L - 2p, p being the marker radius (thickness / tracks / 2.2).
#include "controls/colorpicker/CanvasPickerBase.h"
#include "controls/colorpicker/SliderBase.h"

#include <memory>
#include <vector>

namespace controls::colorpicker {

class SliderPicker : public CanvasPickerBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(SliderPicker)
    QML_UNCREATABLE("a base of the slider pickers")
    Q_PROPERTY(bool vertical READ Vertical WRITE SetVertical NOTIFY verticalChanged)

public:
    explicit SliderPicker(QQuickItem* parent = nullptr);

    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical);

    virtual std::vector<std::shared_ptr<SliderBase>> GetSliders() const = 0;
    const std::vector<SliderLocation>& Sliders() const { return sliders; }

    float GetPickerRadiusPixels() const override;
    float GetPickerRadiusPixels(QSizeF canvasSize) const override;
    SizeRequest GetMeasure(double widthConstraint, double heightConstraint) const override;
    float GetSize() const override;
    float GetSize(QSizeF canvasSize) const override;
    void OnPaintSurface(gfx::Canvas& canvas, float width, float height) override;
    void OnTouchActionPressed(const ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionMoved(const ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionReleased(const ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionCancelled(const ColorPickerTouchActionEventArgs& args) override;

    // The run between the value-0 and value-1 positions, L - 4p; tracks are
    // drawn and take presses only while it is positive.
    float SlidersWidht(QSizeF canvasSize) const;
    void UpdateLocations(const ColorF& color, QSizeF canvasSize);
    bool IsInSliderArea(gfx::Point point, float offset) const;
    gfx::Point LimitToSliderLocation(gfx::Point point, float offset, QSizeF canvasSize) const;
    void UpdateColors(const SliderLocation& slider, QSizeF canvasSize);

signals:
    void verticalChanged();

protected:
    // Rebuilds the tracks from GetSliders; pointer holds are dropped.
    void UpdateSliders();
    void ChangeSelectedColor(const ColorF& color) override;
    void PrepareSurface() override;

private:
    void PaintSlider(gfx::Canvas& canvas, const SliderLocation& slider, QSizeF canvasSize) const;
    void PaintChessPattern(gfx::Canvas& canvas, const SliderLocation& slider, QSizeF canvasSize) const;
    float RunLength(QSizeF canvasSize) const;
    // The along and across coordinates of a canvas point.
    float Along(gfx::Point point) const { return m_vertical ? point.y : point.x; }
    float Across(gfx::Point point) const { return m_vertical ? point.x : point.y; }
    gfx::Point Place(float along, float across) const;
    // One pointer step on the tracks this pointer holds.
    void MoveHeld(const ColorPickerTouchActionEventArgs& args, bool release);

    std::vector<SliderLocation> sliders;
    bool m_vertical = false;
};

class SliderPickerWithAlpha : public SliderPicker {
    Q_OBJECT
    QML_NAMED_ELEMENT(SliderPickerWithAlpha)
    QML_UNCREATABLE("a base of the slider pickers")
    Q_PROPERTY(bool showAlphaSlider READ ShowAlphaSlider WRITE SetShowAlphaSlider NOTIFY showAlphaSliderChanged)

public:
    using SliderPicker::SliderPicker;

    bool ShowAlphaSlider() const { return m_showAlphaSlider; }
    void SetShowAlphaSlider(bool show);

signals:
    void showAlphaSliderChanged();

private:
    bool m_showAlphaSlider = true;
};

// Red, green, blue, then alpha while showAlphaSlider.
class RGBSliders : public SliderPickerWithAlpha {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RGBSliders(QQuickItem* parent = nullptr);
    std::vector<std::shared_ptr<SliderBase>> GetSliders() const override;
};

// Hue, saturation, luminosity, then alpha while showAlphaSlider.
class HSLSliders : public SliderPickerWithAlpha {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit HSLSliders(QQuickItem* parent = nullptr);
    std::vector<std::shared_ptr<SliderBase>> GetSliders() const override;
};

// Alpha alone, over a checkerboard.
class AlphaSlider : public SliderPicker {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AlphaSlider(QQuickItem* parent = nullptr);
    std::vector<std::shared_ptr<SliderBase>> GetSliders() const override;
};

// Luminosity alone.
class LuminositySlider : public SliderPicker {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LuminositySlider(QQuickItem* parent = nullptr);
    std::vector<std::shared_ptr<SliderBase>> GetSliders() const override;
};

} // namespace controls::colorpicker
