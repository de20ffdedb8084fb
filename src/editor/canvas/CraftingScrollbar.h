#pragma once
// The editor canvas's own scroll bars: their geometry for one paint pass
// (built from where the page's panels leave the canvas free), the shared
// thumb state, and the mapping between thumb positions and the draw matrix.
// Lengths are view pixels unless a name says dips.
#include "gfx/Paint.h"
#include "gfx/Matrix.h"
#include "gfx/Rect.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace editor {

struct ScrollbarParams {
    float xpos = 1.0f;
    float xsize = 0.6f;
    float ypos = 1.0f;
    float ysize = 0.2f;
    static constexpr float xpage_mm = 10.0f;
    static constexpr float ypage_mm = 10.0f;
    friend bool operator==(const ScrollbarParams&, const ScrollbarParams&) = default;
};

enum class ScrollerKind { scrollBounds = 0, scrollBoundsInner = 1, scrollThumb = 2 };

struct ScrollerPart {
    float x1, y1, x2, y2;
    ScrollerKind kind;
    gfx::Rect rect() const { return gfx::Rect::fromLTRB(x1, y1, x2, y2); }
};

struct RectPx {
    float leftPx = 0, topPx = 0, rightPx = 0, bottomPx = 0;
    RectPx Inset(float left, float top, float right, float bottom) const {
        return {leftPx + left, topPx + top, rightPx - right, bottomPx - bottom};
    }
};

class CraftingScrollbar {
public:
    // Room the rulers take at the left and top while shown.
    static constexpr float RulerRoomDips = 100;
    static constexpr float BarDips = 24;
    static constexpr float ThumbDips = 16;
    static constexpr float PadDips = 4;
    static constexpr float MarginDips = 8;
    static constexpr float MinThumbDips = 32;

    CraftingScrollbar(bool hasRuler, std::shared_ptr<ScrollbarParams> params, float dpi);

    bool IsPanelOpen = false;
    bool IsFilmstripExpanded = false;
    float FilmstripTopInDips = 0;
    float BottomInDips = 0;
    float RightInsidePanelInDips = 0;
    float RightInDips = 0;
    float ToolbarLeftInDips = 0;
    float ToolbarTopInDips = 0;
    float FilmstripRightEdgeInDips = 0;
    gfx::Color ScrollFillColor = 0x00FFFFFFu;
    gfx::Color ThumbFillColor = 0x4C808080u;
    gfx::Color ThumbStrokeColor = 0x4CA9A9A9u;
    bool HasHorizontalScroller = false;
    bool HasVerticalScroller = false;

    // The free area of the canvas view.
    RectPx Rect() const;
    // Bounds, inner span and thumb of one bar laid out horizontally in r.
    std::array<ScrollerPart, 3> ScrollerCalculation(RectPx r, float xysize, float xypos, bool isOneBarOnly) const;
    // Empty while that bar is not shown.
    std::vector<ScrollerPart> HorizontalScrollerRects(float xpos) const;
    std::vector<ScrollerPart> VerticalScrollerRects(float ypos) const;
    std::pair<float, float> ThumbTrackersSpace() const;
    // Position change per pixel of thumb movement along each axis.
    std::pair<float, float> PixelsToPercentageMappings() const;
    static float Lerp(float a, float b, float p) { return (1 - p) * a + p * b; }

    ScrollbarParams& Params() const { return *_scrollbarParams; }
    float Dpi() const { return _mDpi; }
    bool HasRuler() const { return _hasRuler; }

private:
    std::shared_ptr<ScrollbarParams> _scrollbarParams;
    float _mDpi;
    bool _hasRuler;
};

// Thumb positions to a placement matrix: position 0 puts the document
// extent's left (top) edge on the free area's left (top) edge, 1 its right
// (bottom) edge on the free area's right (bottom) edge.
class CraftingScrollbarMapper {
public:
    struct Rect {
        float x1, y1, x2, y2;
    };
    CraftingScrollbarMapper(const gfx::Matrix& matrix, Rect doc, Rect view) : _mtx(matrix), _doc(doc), _view(view) {}
    std::pair<bool, gfx::Matrix> CalculateNewMatrix(float scrollbarX, float scrollbarY, float txD, float tyD) const;
    static float Lerp(float a, float b, float x) { return (1 - x) * a + x * b; }
    static float Clamp(float lo, float hi, float val) { return val < lo ? lo : val > hi ? hi : val; }
    const Rect& Doc() const { return _doc; }
    const Rect& View() const { return _view; }

private:
    gfx::Matrix _mtx;
    Rect _doc;
    Rect _view;
};

} // namespace editor
