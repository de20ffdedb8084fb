#pragma once
// One track of a slider picker: which channel of a colour it shows, how a new
// value changes a colour, and the paint its track is drawn with.
#include "controls/colorpicker/ColorF.h"
#include "gfx/Paint.h"
#include "gfx/Point.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace controls::colorpicker {

class SliderBase {
public:
    virtual ~SliderBase() = default;

    virtual float NewValue(const ColorF& color) const = 0;
    virtual bool IsSelectedColorChanged(const ColorF& color) const = 0;
    virtual ColorF GetNewColor(float newValue, const ColorF& oldColor) const = 0;
    virtual gfx::Paint GetPaint(const ColorF& color, gfx::Point startPoint, gfx::Point endPoint) const = 0;

    // A checkerboard under the track, so transparency shows.
    bool PaintChessPattern = false;
};

class Slider : public SliderBase {
public:
    using NewValueFunction = std::function<float(const ColorF&)>;
    using IsSelectedColorChangedFunction = std::function<bool(const ColorF&)>;
    using GetNewColorFunction = std::function<ColorF(float, const ColorF&)>;
    using GetPaintFunction = std::function<gfx::Paint(const ColorF&, gfx::Point, gfx::Point)>;

    Slider(NewValueFunction newValue, IsSelectedColorChangedFunction isSelectedColorChanged,
           GetNewColorFunction getNewColor, GetPaintFunction getPaint)
        : newValue(std::move(newValue)), isSelectedColorChanged(std::move(isSelectedColorChanged)),
          getNewColor(std::move(getNewColor)), getPaint(std::move(getPaint)) {}

    float NewValue(const ColorF& color) const override { return newValue(color); }
    bool IsSelectedColorChanged(const ColorF& color) const override { return isSelectedColorChanged(color); }
    ColorF GetNewColor(float value, const ColorF& oldColor) const override { return getNewColor(value, oldColor); }
    gfx::Paint GetPaint(const ColorF& color, gfx::Point startPoint, gfx::Point endPoint) const override {
        return getPaint(color, startPoint, endPoint);
    }

private:
    NewValueFunction newValue;
    IsSelectedColorChangedFunction isSelectedColorChanged;
    GetNewColorFunction getNewColor;
    GetPaintFunction getPaint;
};

// A track as placed on a picker: its marker, the pointer holding it, and
// where the track lies across the picker in marker radii.
struct SliderLocation {
    explicit SliderLocation(std::shared_ptr<SliderBase> slider) : Slider(std::move(slider)) {}

    float GetSliderOffset(float pickerRadiusPixels) const { return pickerRadiusPixels * OffsetLocationMultiplier; }

    std::shared_ptr<SliderBase> Slider;
    std::optional<qint64> LocationProgressId;
    gfx::Point Location;
    float OffsetLocationMultiplier = 0;
};

} // namespace controls::colorpicker
