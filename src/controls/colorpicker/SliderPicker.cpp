#include "controls/colorpicker/SliderPicker.h"

#include "controls/colorpicker/SliderFunctions.h"
#include "gfx/Path.h"
#include "gfx/Rect.h"
#include "gfx/Shader.h"

#include <algorithm>
#include <cmath>

namespace controls::colorpicker {

namespace {

constexpr gfx::Color kChessGrey = 0xFFD3D3D3;
// The track's stroke width in marker radii.
constexpr float kTrackWidth = 1.3f;

using S = SliderFunctionsRGB;
using H = SliderFunctionsHSL;
using A = SliderFunctionsAlpha;

std::shared_ptr<SliderBase> alphaTrack() {
    auto alpha = std::make_shared<Slider>(A::NewValueAlpha, A::IsSelectedColorChangedAlpha, A::GetNewColorAlpha,
                                          A::GetPaintAlpha);
    alpha->PaintChessPattern = true;
    return alpha;
}

std::shared_ptr<SliderBase> luminosityTrack() {
    return std::make_shared<Slider>(H::NewValueL, H::IsSelectedColorChangedL, H::GetNewColorL, H::GetPaintL);
}

// A rectangle with round corners of radius r on every side.
gfx::Path roundRect(float left, float top, float right, float bottom, float r) {
    gfx::Path path;
    path.moveTo(left + r, top)
        .lineTo(right - r, top)
        .arcTo(r, r, 0, false, true, right, top + r)
        .lineTo(right, bottom - r)
        .arcTo(r, r, 0, false, true, right - r, bottom)
        .lineTo(left + r, bottom)
        .arcTo(r, r, 0, false, true, left, bottom - r)
        .lineTo(left, top + r)
        .arcTo(r, r, 0, false, true, left + r, top)
        .close();
    return path;
}

} // namespace

SliderPicker::SliderPicker(QQuickItem* parent) : CanvasPickerBase(parent) {}

void SliderPicker::SetVertical(bool vertical) {
    if (vertical == m_vertical) return;
    m_vertical = vertical;
    if (isComponentComplete()) UpdateMeasure();
    UpdateSliders();
    emit verticalChanged();
}

void SliderPicker::UpdateSliders() {
    sliders.clear();
    int k = 1;
    for (std::shared_ptr<SliderBase>& slider : GetSliders()) {
        SliderLocation& location = sliders.emplace_back(std::move(slider));
        location.OffsetLocationMultiplier = 2.2f * static_cast<float>(k++) - 1.1f;
    }
    InvalidateSurface();
}

void SliderPicker::ChangeSelectedColor(const ColorF&) { InvalidateSurface(); }

float SliderPicker::GetSize(QSizeF canvasSize) const {
    return static_cast<float>(m_vertical ? canvasSize.width() : canvasSize.height());
}
float SliderPicker::GetSize() const { return GetSize(GetCanvasSize()); }

float SliderPicker::RunLength(QSizeF canvasSize) const {
    return static_cast<float>(m_vertical ? canvasSize.height() : canvasSize.width());
}

float SliderPicker::GetPickerRadiusPixels(QSizeF canvasSize) const {
    if (sliders.empty()) return 0;
    return GetSize(canvasSize) / static_cast<float>(sliders.size()) / 2.2f;
}
float SliderPicker::GetPickerRadiusPixels() const { return GetPickerRadiusPixels(GetCanvasSize()); }

float SliderPicker::SlidersWidht(QSizeF canvasSize) const {
    return RunLength(canvasSize) - 4 * GetPickerRadiusPixels(canvasSize);
}

SizeRequest SliderPicker::GetMeasure(double width, double height) const {
    const double n = static_cast<double>(std::max<std::size_t>(sliders.size(), 1));
    if (std::isinf(width) && std::isinf(height)) {
        // Long along the tracks: a free picker gets a usable run.
        width = m_vertical ? 50 : 200;
        height = m_vertical ? 200 : 50;
    } else if (m_vertical) {
        if (std::isinf(width)) width = n * (height * 0.1);
        if (std::isinf(height)) height = width * 10 / n;
    } else {
        const double heightConstraint = height;
        if (std::isinf(height)) height = n * (width * 0.1);
        if (std::isinf(width)) width = heightConstraint * 10 / n;
    }
    return {QSizeF(width, height), QSizeF(width, height)};
}

gfx::Point SliderPicker::Place(float along, float across) const {
    return m_vertical ? gfx::Point{across, along} : gfx::Point{along, across};
}

void SliderPicker::PrepareSurface() { UpdateLocations(SelectedColor(), GetCanvasSize()); }

void SliderPicker::UpdateLocations(const ColorF& color, QSizeF canvasSize) {
    const float p = GetPickerRadiusPixels(canvasSize);
    const float run = SlidersWidht(canvasSize);
    for (SliderLocation& slider : sliders) {
        const float offset = slider.GetSliderOffset(p);
        if (!slider.Slider->IsSelectedColorChanged(color) && IsInSliderArea(slider.Location, offset)) continue;
        slider.Location = Place(2 * p + slider.Slider->NewValue(color) * run, offset);
    }
}

bool SliderPicker::IsInSliderArea(gfx::Point point, float offset) const {
    const float p = GetPickerRadiusPixels();
    const float across = Across(point);
    return across >= offset - p && across <= offset + p;
}

gfx::Point SliderPicker::LimitToSliderLocation(gfx::Point point, float offset, QSizeF canvasSize) const {
    const float p = GetPickerRadiusPixels(canvasSize);
    float along = Along(point);
    if (along < 2 * p) along = 2 * p;
    if (along > RunLength(canvasSize) - 2 * p) along = RunLength(canvasSize) - 2 * p;
    return Place(along, offset);
}

void SliderPicker::UpdateColors(const SliderLocation& slider, QSizeF canvasSize) {
    const float run = SlidersWidht(canvasSize);
    if (!(run > 0)) return;
    const float value = (Along(slider.Location) - 2 * GetPickerRadiusPixels(canvasSize)) / run;
    SetSelectedColor(slider.Slider->GetNewColor(value, SelectedColor()));
    InvalidateSurface();
}

void SliderPicker::OnPaintSurface(gfx::Canvas& canvas, float width, float height) {
    const QSizeF canvasSize(width, height);
    canvas.clear(gfx::kColorTransparent);
    if (!(SlidersWidht(canvasSize) > 0)) return;
    for (const SliderLocation& slider : sliders) {
        PaintSlider(canvas, slider, canvasSize);
        PaintPicker(canvas, slider.Location);
    }
}

void SliderPicker::PaintSlider(gfx::Canvas& canvas, const SliderLocation& slider, QSizeF canvasSize) const {
    const float p = GetPickerRadiusPixels(canvasSize);
    const float offset = slider.GetSliderOffset(p);
    const gfx::Point start = Place(2 * p, offset);
    const gfx::Point end = Place(RunLength(canvasSize) - 2 * p, offset);
    gfx::Paint paint = slider.Slider->GetPaint(SelectedColor(), start, end);
    paint.setStrokeWidth(kTrackWidth * p);
    if (slider.Slider->PaintChessPattern) PaintChessPattern(canvas, slider, canvasSize);
    canvas.drawLine(start.x, start.y, end.x, end.y, paint);
}

void SliderPicker::PaintChessPattern(gfx::Canvas& canvas, const SliderLocation& slider, QSizeF canvasSize) const {
    const float p = GetPickerRadiusPixels(canvasSize);
    const float o = slider.GetSliderOffset(p);
    const float l = RunLength(canvasSize);
    gfx::Paint chess(kChessGrey);
    chess.setAntiAlias(true);
    chess.setShader(gfx::Shader::makeCheckerboard(p / 3, kChessGrey));
    const float half = kTrackWidth / 2 * p;
    const gfx::Path outline = m_vertical ? roundRect(o - half, 1.35f * p, o + half, l - 1.35f * p, half)
                                         : roundRect(1.35f * p, o - half, l - 1.35f * p, o + half, half);
    const int count = canvas.save();
    canvas.clipPath(outline, false);
    canvas.drawRect(m_vertical ? gfx::Rect::fromLTRB(o - p, p, o + p, l - p) : gfx::Rect::fromLTRB(p, o - p, l - p, o + p),
                    chess);
    canvas.restoreToCount(count);
}

void SliderPicker::OnTouchActionPressed(const ColorPickerTouchActionEventArgs& args) {
    const QSizeF canvasSize = GetCanvasSize();
    if (!(SlidersWidht(canvasSize) > 0)) return;
    const gfx::Point point = ConvertToPixel(args.Location);
    const float p = GetPickerRadiusPixels();
    for (SliderLocation& slider : sliders) {
        const float offset = slider.GetSliderOffset(p);
        if (slider.LocationProgressId || !IsInSliderArea(point, offset)) continue;
        slider.LocationProgressId = args.Id;
        slider.Location = LimitToSliderLocation(point, offset, canvasSize);
        UpdateColors(slider, canvasSize);
    }
}

void SliderPicker::MoveHeld(const ColorPickerTouchActionEventArgs& args, bool release) {
    const QSizeF canvasSize = GetCanvasSize();
    const gfx::Point point = ConvertToPixel(args.Location);
    const float p = GetPickerRadiusPixels();
    for (SliderLocation& slider : sliders) {
        if (slider.LocationProgressId != args.Id) continue;
        if (release) slider.LocationProgressId.reset();
        slider.Location = LimitToSliderLocation(point, slider.GetSliderOffset(p), canvasSize);
        UpdateColors(slider, canvasSize);
    }
}

void SliderPicker::OnTouchActionMoved(const ColorPickerTouchActionEventArgs& args) { MoveHeld(args, false); }
void SliderPicker::OnTouchActionReleased(const ColorPickerTouchActionEventArgs& args) { MoveHeld(args, true); }

void SliderPicker::OnTouchActionCancelled(const ColorPickerTouchActionEventArgs& args) {
    for (SliderLocation& slider : sliders)
        if (slider.LocationProgressId == args.Id) slider.LocationProgressId.reset();
}

void SliderPickerWithAlpha::SetShowAlphaSlider(bool show) {
    if (show == m_showAlphaSlider) return;
    m_showAlphaSlider = show;
    UpdateSliders();
    if (isComponentComplete()) UpdateMeasure();
    emit showAlphaSliderChanged();
}

RGBSliders::RGBSliders(QQuickItem* parent) : SliderPickerWithAlpha(parent) { UpdateSliders(); }

std::vector<std::shared_ptr<SliderBase>> RGBSliders::GetSliders() const {
    std::vector<std::shared_ptr<SliderBase>> list{
        std::make_shared<Slider>(S::NewValueR, S::IsSelectedColorChanged, S::GetNewColorR, S::GetPaintR),
        std::make_shared<Slider>(S::NewValueG, S::IsSelectedColorChanged, S::GetNewColorG, S::GetPaintG),
        std::make_shared<Slider>(S::NewValueB, S::IsSelectedColorChanged, S::GetNewColorB, S::GetPaintB)};
    if (ShowAlphaSlider()) list.push_back(alphaTrack());
    return list;
}

HSLSliders::HSLSliders(QQuickItem* parent) : SliderPickerWithAlpha(parent) { UpdateSliders(); }

std::vector<std::shared_ptr<SliderBase>> HSLSliders::GetSliders() const {
    std::vector<std::shared_ptr<SliderBase>> list{
        std::make_shared<Slider>(H::NewValueH, H::IsSelectedColorChangedH, H::GetNewColorH, H::GetPaintH),
        std::make_shared<Slider>(H::NewValueS, H::IsSelectedColorChangedS, H::GetNewColorS, H::GetPaintS),
        luminosityTrack()};
    if (ShowAlphaSlider()) list.push_back(alphaTrack());
    return list;
}

AlphaSlider::AlphaSlider(QQuickItem* parent) : SliderPicker(parent) { UpdateSliders(); }
std::vector<std::shared_ptr<SliderBase>> AlphaSlider::GetSliders() const { return {alphaTrack()}; }

LuminositySlider::LuminositySlider(QQuickItem* parent) : SliderPicker(parent) { UpdateSliders(); }
std::vector<std::shared_ptr<SliderBase>> LuminositySlider::GetSliders() const { return {luminosityTrack()}; }

} // namespace controls::colorpicker
