#include "editor/canvas/CraftingScrollbar.h"

namespace editor {

CraftingScrollbar::CraftingScrollbar(bool hasRuler, std::shared_ptr<ScrollbarParams> params, float dpi)
    : _scrollbarParams(std::move(params)), _mDpi(dpi), _hasRuler(hasRuler) {}

RectPx CraftingScrollbar::Rect() const {
    const float left = _hasRuler ? RulerRoomDips : IsFilmstripExpanded ? ToolbarLeftInDips : FilmstripRightEdgeInDips;
    const float top = _hasRuler ? RulerRoomDips : ToolbarTopInDips;
    const float right = IsPanelOpen ? RightInsidePanelInDips : RightInDips;
    const float bottom = IsFilmstripExpanded ? FilmstripTopInDips : BottomInDips;
    return {left * _mDpi, top * _mDpi, right * _mDpi, bottom * _mDpi};
}

std::array<ScrollerPart, 3> CraftingScrollbar::ScrollerCalculation(RectPx r, float xysize, float xypos,
                                                                   bool isOneBarOnly) const {
    const float b = BarDips * _mDpi;
    const float t = ThumbDips * _mDpi;
    const float e = PadDips * _mDpi;
    const float x1 = r.leftPx;
    // With both bars shown the corner belongs to the vertical one.
    const float x2 = isOneBarOnly ? r.rightPx : r.rightPx - b;
    const float y2 = r.bottomPx;
    const float y1 = y2 - b;
    const float a1 = x1 + e;
    const float a2 = x2 - e;
    const float h = (a2 - a1) * xysize * 0.5f;
    const float c1 = a1 + h;
    const float c2 = a2 - h;
    const float c = Lerp(c1, c2, xypos);
    return {ScrollerPart{x1, y1, x2, y2, ScrollerKind::scrollBounds},
            ScrollerPart{c1, y1, c2, y2, ScrollerKind::scrollBoundsInner},
            ScrollerPart{c - h, y2 - t, c + h, y2, ScrollerKind::scrollThumb}};
}

std::vector<ScrollerPart> CraftingScrollbar::HorizontalScrollerRects(float xpos) const {
    if (!HasHorizontalScroller)
        return {};
    const float m = MarginDips * _mDpi;
    const auto parts = ScrollerCalculation(Rect().Inset(m, m, m, m), _scrollbarParams->xsize, xpos,
                                           !HasVerticalScroller);
    return {parts.begin(), parts.end()};
}

std::vector<ScrollerPart> CraftingScrollbar::VerticalScrollerRects(float ypos) const {
    if (!HasVerticalScroller)
        return {};
    const float m = MarginDips * _mDpi;
    const RectPx r = Rect().Inset(m, m, m, m);
    const RectPx transposed{r.topPx, r.leftPx, r.bottomPx, r.rightPx};
    std::vector<ScrollerPart> parts;
    for (const ScrollerPart& p :
         ScrollerCalculation(transposed, _scrollbarParams->ysize, ypos, !HasHorizontalScroller))
        parts.push_back({p.y1, p.x1, p.y2, p.x2, p.kind});
    return parts;
}

std::pair<float, float> CraftingScrollbar::ThumbTrackersSpace() const {
    std::pair<float, float> space{1, 1};
    if (HasHorizontalScroller)
        space.first = HorizontalScrollerRects(0).front().rect().width();
    if (HasVerticalScroller)
        space.second = VerticalScrollerRects(0).front().rect().height();
    return space;
}

std::pair<float, float> CraftingScrollbar::PixelsToPercentageMappings() const {
    std::pair<float, float> perPixel{1, 1};
    const auto thumbCentre = [](const std::vector<ScrollerPart>& parts, bool x) {
        const gfx::Rect r = parts[2].rect();
        return x ? r.centerX() : r.centerY();
    };
    if (HasHorizontalScroller)
        perPixel.first = 1 / (thumbCentre(HorizontalScrollerRects(1), true) - thumbCentre(HorizontalScrollerRects(0), true));
    if (HasVerticalScroller)
        perPixel.second = 1 / (thumbCentre(VerticalScrollerRects(1), false) - thumbCentre(VerticalScrollerRects(0), false));
    return perPixel;
}

std::pair<bool, gfx::Matrix> CraftingScrollbarMapper::CalculateNewMatrix(float scrollbarX, float scrollbarY, float txD,
                                                                         float tyD) const {
    const float s = _mtx.getScaleX();
    const float sy = _mtx.getScaleY();
    const float tx = Lerp(_view.x1 - s * _doc.x1, _view.x2 - s * _doc.x2, scrollbarX) + txD;
    const float ty = Lerp(_view.y1 - sy * _doc.y1, _view.y2 - sy * _doc.y2, scrollbarY) + tyD;
    return {true, gfx::Matrix::makeAll(s, 0, tx, 0, s, ty, 0, 0, 1)};
}

} // namespace editor
