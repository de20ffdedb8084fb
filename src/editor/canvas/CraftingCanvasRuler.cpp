#include "editor/canvas/CraftingCanvasRuler.h"

#include "gfx/Canvas.h"
#include "gfx/Path.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <string>

namespace editor {

namespace {

constexpr float MidInDips = 84; // the middle of both bands
constexpr float BandRadiusInDips = 12;
constexpr float MmPerSixteenth = 1.5875f;
// The least room between the end of one label and the start of the next.
constexpr float LabelGapInDips = 4;

// A sheet of whole units in millimetres comes out a hair under the whole
// number in single precision (12 inches: 304.8f / 25.4 = 11.9999995): it
// still ends on its last label.
double WholeUnits(float mm, double mmPerUnit) {
    const double units = mm / mmPerUnit;
    const double whole = std::round(units);
    return std::abs(units - whole) < 1e-4 ? whole : units;
}

} // namespace

const gfx::TypefacePtr& CraftingCanvasRulerFonts::PoppinsLatinSemibold() {
    static const gfx::TypefacePtr face = [] {
        QFile file(QStringLiteral(":/fonts/PoppinsLatinSemibold.ttf"));
        if (!file.open(QIODevice::ReadOnly))
            return gfx::TypefacePtr();
        const QByteArray bytes = file.readAll();
        return gfx::Typeface::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }();
    return face;
}

void RulerSKCanvasExtensions::DrawTextRotated(gfx::Canvas& canvas, float angleInDegrees, gfx::GlyphRun run,
                                              const gfx::Paint& paint) {
    const int saved = canvas.save();
    if (angleInDegrees != 0)
        canvas.concat(gfx::Matrix::rotateDeg(angleInDegrees, run.origin.x, run.origin.y));
    canvas.drawGlyphRun(run, paint);
    canvas.restoreToCount(saved);
}

float CraftingCanvasRuler::DipsRepresenting1mm() const {
    return (DocumentTransform.mapXY(1, 0).x - DocumentTransform.mapXY(0, 0).x) / MainDisplayDensity;
}

EDrawPrecisionStyle CraftingCanvasRuler::DrawPrecisionStyle() const {
    const float m = DipsRepresenting1mm();
    if (std::isnan(m))
        return EDrawPrecisionStyle::Full;
    const bool metric = Units == shell::MeasurementUnitsEnum::Metric;
    if (m < (metric ? 1.6f : 0.9f))
        return EDrawPrecisionStyle::Minimal;
    if (m < (metric ? 2.5f : 1.8f))
        return EDrawPrecisionStyle::Less;
    return EDrawPrecisionStyle::Full;
}

gfx::Rect CraftingCanvasRuler::SKRectFromDipUnits(float left, float top, float right, float bottom) const {
    const float d = MainDisplayDensity;
    return gfx::Rect::fromLTRB(left * d, top * d, right * d, bottom * d);
}

gfx::Rect CraftingCanvasRuler::HorizontalBand() const {
    return SKRectFromDipUnits(LeftGapInDips, TopGapInDips, SurfaceWidth / MainDisplayDensity - 8,
                              TopGapInDips + RulerHeightInDips);
}

gfx::Rect CraftingCanvasRuler::VerticalBand() const {
    return SKRectFromDipUnits(LeftGapInDips, TopGapInDips, LeftGapInDips + RulerWidthInDips,
                              SurfaceHeight / MainDisplayDensity - 8);
}

gfx::Rect CraftingCanvasRuler::CornerSquare() const {
    return SKRectFromDipUnits(LeftGapInDips, TopGapInDips, LeftGapInDips + RulerWidthInDips,
                              TopGapInDips + RulerHeightInDips);
}

float CraftingCanvasRuler::CalculateFontSize(EDrawPrecisionStyle style) const {
    const float longer = std::max(m_gridWidth, m_gridHeight);
    const double v = std::floor(Units == shell::MeasurementUnitsEnum::Metric ? longer / 10.0 : longer / 25.4);
    float dips = 0;
    if (style == EDrawPrecisionStyle::Full)
        dips = v < 100 ? 14 : 10;
    else
        dips = v < 100 ? 10 : 7;
    return dips * MainDisplayDensity;
}

void CraftingCanvasRuler::Draw(float GridWidth, float GridHeight, gfx::Rect selectedRectangle) {
    if (!Canvas)
        return;
    gfx::Canvas& canvas = *Canvas;
    m_gridWidth = GridWidth;
    m_gridHeight = GridHeight;
    const float d = MainDisplayDensity;
    const gfx::Rect horizontal = HorizontalBand();
    const gfx::Rect vertical = VerticalBand();
    const gfx::Rect corner = CornerSquare();

    const bool backdrop = Layers != RulerLayers::Marks;
    const bool marks = Layers != RulerLayers::Backdrop;
    gfx::Path clip;
    gfx::Paint band(BandColor);
    band.setAntiAlias(true);
    for (const gfx::Rect& r : {horizontal, vertical}) {
        gfx::Path shape;
        shape.addRoundRect(r, BandRadiusInDips * d);
        if (backdrop)
            canvas.drawPath(shape, band);
        clip.addPath(shape);
    }

    TextPaint text;
    text.paint = gfx::Paint(TickColor);
    text.paint.setAntiAlias(true);
    text.font = {CraftingCanvasRulerFonts::PoppinsLatinSemibold(), CalculateFontSize(DrawPrecisionStyle())};
    gfx::Paint line(TickColor);
    line.setStyle(gfx::Paint::Style::Stroke);
    line.setStrokeWidth(0);
    line.setAntiAlias(true);

    const bool metric = Units == shell::MeasurementUnitsEnum::Metric;
    const float unitRight = LeftGapInDips + (metric ? 29 : 22);
    if (marks)
        canvas.drawGlyphRun({metric ? "cm" : "in", text.font, {unitRight * d, (TopGapInDips + 21) * d},
                             gfx::TextAlign::Right},
                            text.paint);

    const int saved = canvas.save();
    canvas.clipPath(clip);
    gfx::Path cornerPath;
    cornerPath.moveTo(corner.left, corner.top).lineTo(corner.right, corner.top).lineTo(corner.right, corner.bottom);
    cornerPath.lineTo(corner.left, corner.bottom).close();
    canvas.clipPath(cornerPath, gfx::ClipOp::Difference);
    if (backdrop)
        DrawShade(horizontal, vertical, selectedRectangle, gfx::Paint(SelectionColor), metric ? 8 : 9);
    if (marks && metric)
        DrawMarkersMm(WholeUnits(GridWidth, 10), WholeUnits(GridHeight, 10), text, line);
    else if (marks)
        DrawMarkersInches(WholeUnits(GridWidth, 25.4), WholeUnits(GridHeight, 25.4), text, line);
    canvas.restoreToCount(saved);
}

void CraftingCanvasRuler::DrawShade(const gfx::Rect& rect1, const gfx::Rect& rect2, const gfx::Rect& selection,
                                    const gfx::Paint& selectionPaint, float horizontalFromDips) {
    const float d = MainDisplayDensity;
    const float mid = MidInDips * d;
    const float left = DocumentTransform.mapXY(selection.left, 0).x;
    const float right = DocumentTransform.mapXY(selection.right, 0).x;
    const float top = DocumentTransform.mapXY(0, selection.top).y;
    const float bottom = DocumentTransform.mapXY(0, selection.bottom).y;
    const auto shade = [&](const gfx::Rect& r) {
        gfx::Path path;
        Canvas->drawPath(path.addRoundRect(r, 1), selectionPaint);
    };
    if (right > left)
        shade(gfx::Rect::fromLTRB(left, mid + horizontalFromDips * d, right, rect1.bottom));
    if (bottom > top)
        shade(gfx::Rect::fromLTRB(mid + 8 * d, top, rect2.right, bottom));
}

void CraftingCanvasRuler::Tick(float along, float fromDips, bool vertical, const gfx::Paint& linePaint) {
    const float d = MainDisplayDensity;
    const float from = (MidInDips + fromDips) * d;
    if (vertical)
        Canvas->drawLine(from, along, VerticalBand().right, along, linePaint);
    else
        Canvas->drawLine(along, from, along, HorizontalBand().bottom, linePaint);
}

void CraftingCanvasRuler::DrawLabel(const TextPaint& textPaint, int value, float along, bool vertical) {
    const float d = MainDisplayDensity;
    const float across = MidInDips * d - 6 * d + textPaint.font.size / 2;
    if (vertical)
        RulerSKCanvasExtensions::DrawTextRotated(
            *Canvas, -90, {std::to_string(value), textPaint.font, {across, along + 2 * d}, gfx::TextAlign::Right},
            textPaint.paint);
    else
        Canvas->drawGlyphRun({std::to_string(value), textPaint.font, {along + 2 * d, across}, gfx::TextAlign::Left},
                             textPaint.paint);
}

std::pair<int, int> CraftingCanvasRuler::VisibleUnits(double count, double mmPerUnit, bool vertical) const {
    if (!(count >= 0))
        return {0, -1};
    const int last = static_cast<int>(std::floor(std::min(count, 1e7)));
    const float scale = vertical ? DocumentTransform.getScaleY() : DocumentTransform.getScaleX();
    if (!VisibleArea || !(scale > 0) || DocumentTransform.getSkewX() != 0 || DocumentTransform.getSkewY() != 0)
        return {0, last};
    const float offset = vertical ? DocumentTransform.getTranslateY() : DocumentTransform.getTranslateX();
    const float from = vertical ? VisibleArea->top : VisibleArea->left;
    const float to = vertical ? VisibleArea->bottom : VisibleArea->right;
    // A label reaches past its tick; 60 dips covers the longest.
    const double reach = 60.0 * MainDisplayDensity;
    const double first = std::floor((from - reach - offset) / scale / mmPerUnit);
    const double end = std::ceil((to - offset) / scale / mmPerUnit);
    return {static_cast<int>(std::clamp(first, 0.0, static_cast<double>(last) + 1)),
            static_cast<int>(std::clamp(end, -1.0, static_cast<double>(last)))};
}

int CraftingCanvasRuler::LabelStep(double count, double mmPerUnit, const gfx::Font& font, bool vertical) const {
    const gfx::GlyphRun widest{std::to_string(static_cast<int>(std::clamp(std::floor(count), 0.0, 1e7))), font, {}};
    const double need = widest.width() + LabelGapInDips * MainDisplayDensity;
    const float mm = static_cast<float>(mmPerUnit);
    const gfx::Point origin = DocumentTransform.mapXY(0, 0);
    const double unit = vertical ? std::abs(DocumentTransform.mapXY(0, mm).y - origin.y)
                                 : std::abs(DocumentTransform.mapXY(mm, 0).x - origin.x);
    // 1, 2, 5, 10, 20, 50 …; past the sheet's length a single label (0) is left.
    int step = 1;
    for (int decade = 1; decade <= 100000000; decade *= 10)
        for (const int factor : {1, 2, 5}) {
            step = decade * factor;
            if (step * unit >= need || step > count)
                return step;
        }
    return step;
}

void CraftingCanvasRuler::DrawMarkersMm(double width, double Height, const TextPaint& textPaint,
                                        const gfx::Paint& linePaint) {
    const EDrawPrecisionStyle style = DrawPrecisionStyle();
    for (const bool vertical : {false, true}) {
        const double count = vertical ? Height : width;
        const auto [first, last] = VisibleUnits(count, 10, vertical);
        const auto at = [&](float mm) {
            return vertical ? DocumentTransform.mapXY(0, mm).y : DocumentTransform.mapXY(mm, 0).x;
        };
        const int step = LabelStep(count, 10, textPaint.font, vertical);
        for (int value = first; value <= last; ++value) {
            const float i = 10.0f * static_cast<float>(value);
            const float along = at(i);
            if (value % step == 0)
                DrawLabel(textPaint, value, along, vertical);
            Tick(along, -8, vertical, linePaint);
            if (value == count || style == EDrawPrecisionStyle::Minimal)
                continue;
            for (int k = 1; k <= 9; ++k) {
                if (k == 5)
                    Tick(at(i + k), vertical ? 2 : 3, vertical, linePaint);
                else if (style == EDrawPrecisionStyle::Full)
                    Tick(at(i + k), 9, vertical, linePaint);
            }
        }
    }
}

void CraftingCanvasRuler::DrawMarkersInches(double width, double Height, const TextPaint& textPaint,
                                            const gfx::Paint& linePaint) {
    const EDrawPrecisionStyle style = DrawPrecisionStyle();
    for (const bool vertical : {false, true}) {
        const double count = vertical ? Height : width;
        const auto [first, last] = VisibleUnits(count, 25.4, vertical);
        const auto at = [&](float mm) {
            return vertical ? DocumentTransform.mapXY(0, mm).y : DocumentTransform.mapXY(mm, 0).x;
        };
        const int step = LabelStep(count, 25.4, textPaint.font, vertical);
        for (int value = first; value <= last; ++value) {
            const float p = 25.4f * static_cast<float>(value);
            if (value % step == 0)
                DrawLabel(textPaint, value, at(p), vertical);
            Tick(at(p), -8, vertical, linePaint);
            if (value == count)
                continue;
            // Sixteen steps; the sixteenth falls on the next inch's tick.
            for (int k = 1; k < 16; ++k) {
                const float q = MmPerSixteenth * static_cast<float>(value * 16 + k);
                if (k == 8)
                    Tick(at(q), -1, vertical, linePaint);
                else if (k == 4 || k == 12) {
                    if (style != EDrawPrecisionStyle::Minimal)
                        Tick(at(q), 4, vertical, linePaint);
                } else if (style == EDrawPrecisionStyle::Full)
                    Tick(at(q), vertical ? 9 : 10, vertical, linePaint);
            }
        }
    }
}

} // namespace editor
