#pragma once
// The editor canvas's rulers along the top and the left of the view: the sheet
// measured in centimetres and millimetres or in inches and sixteenths, thinned
// out as the zoom gets smaller (labels on every k-th unit where they would
// crowd), with the selection's span shaded. One ruler is
// made per drawing; it draws in surface pixels under the canvas's matrix.
#include "gfx/Font.h"
#include "gfx/GlyphRun.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Rect.h"
#include "shell/MeasurementUnitsEnum.h"

#include <optional>
#include <string>

namespace gfx {
class Canvas;
}

namespace editor {

enum class EDrawPrecisionStyle { Full = 0, Less = 1, Minimal = 2 };

// The rulers' label face, loaded once from the embedded fonts; none when the
// font is not embedded (labels then use the default face).
struct CraftingCanvasRulerFonts {
    static const gfx::TypefacePtr& PoppinsLatinSemibold();
};

// Text drawn rotated about its anchor.
struct RulerSKCanvasExtensions {
    static void DrawTextRotated(gfx::Canvas& canvas, float angleInDegrees, gfx::GlyphRun run,
                                const gfx::Paint& paint);
};

// What a ruler draw paints: the bands with the selection's shade under the
// marks, the marks (ticks, numbers and the unit) alone, or both.
enum class RulerLayers { All, Backdrop, Marks };

class CraftingCanvasRuler {
public:
    static constexpr float LeftGapInDips = 68;
    static constexpr float TopGapInDips = 68;
    static constexpr float RulerWidthInDips = 32;
    static constexpr float RulerHeightInDips = 32;
    static constexpr gfx::Color BandColor = 0xFFEDE8D6u;
    static constexpr gfx::Color TickColor = 0xFF492D00u;
    static constexpr gfx::Color SelectionColor = 0x2A492D00u;

    gfx::Matrix DocumentTransform; // millimetres to surface pixels
    gfx::Canvas* Canvas = nullptr;
    float MainDisplayDensity = 1; // pixels per dip
    shell::MeasurementUnitsEnum Units = shell::MeasurementUnitsEnum::Metric;
    // The surface in pixels; the bands end 8 dips before its right and bottom.
    float SurfaceWidth = 0;
    float SurfaceHeight = 0;
    // The part of the surface being drawn (pixels): the loops skip ticks
    // outside it. None draws for the whole surface.
    std::optional<gfx::Rect> VisibleArea;
    RulerLayers Layers = RulerLayers::All;

    float DipsRepresenting1mm() const;
    EDrawPrecisionStyle DrawPrecisionStyle() const;

    // Both rulers. Grid size in millimetres; the selection in canvas units
    // (an empty rectangle shades nothing).
    void Draw(float GridWidth, float GridHeight, gfx::Rect selectedRectangle);

    // The bands and the corner in surface pixels.
    gfx::Rect HorizontalBand() const;
    gfx::Rect VerticalBand() const;
    gfx::Rect CornerSquare() const;
    // The label size in pixels for the sheet and style.
    float CalculateFontSize(EDrawPrecisionStyle style) const;

private:
    struct TextPaint {
        gfx::Paint paint;
        gfx::Font font;
    };
    gfx::Rect SKRectFromDipUnits(float left, float top, float right, float bottom) const;
    // Width and height in centimetres or inches.
    void DrawMarkersMm(double width, double Height, const TextPaint& textPaint, const gfx::Paint& linePaint);
    void DrawMarkersInches(double width, double Height, const TextPaint& textPaint, const gfx::Paint& linePaint);
    void DrawShade(const gfx::Rect& rect1, const gfx::Rect& rect2, const gfx::Rect& selection,
                   const gfx::Paint& selectionPaint, float horizontalFromDips);
    void DrawLabel(const TextPaint& textPaint, int value, float along, bool vertical);
    // A tick at `along` (pixels on the ruler's axis) from `fromDips` across to the band's edge.
    void Tick(float along, float fromDips, bool vertical, const gfx::Paint& linePaint);
    // Every how many units a label goes: the smallest of 1, 2, 5, 10, 20, 50 …
    // that leaves the widest label's width and a gap between labels.
    int LabelStep(double count, double mmPerUnit, const gfx::Font& font, bool vertical) const;
    // The range of whole units whose ticks can show within the visible area.
    std::pair<int, int> VisibleUnits(double count, double mmPerUnit, bool vertical) const;

    float m_gridWidth = 0;
    float m_gridHeight = 0;
};

} // namespace editor
