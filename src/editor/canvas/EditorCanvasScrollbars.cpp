// The canvas's scroll bars: built for each pass from where the page's panels
// leave the view free, hit-tested by the gesture handlers, and kept in step
// with the draw matrix both ways.
#include "editor/canvas/EditorCanvasController.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "gfx/Canvas.h"
#include "gfx/Path.h"
#include "shell/theme/AppColors.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

gfx::Color WithAlpha4C(const QColor& color) {
    // Channels as floats times 255, truncated.
    const auto channel = [](float value) { return static_cast<gfx::Color>(value * 255) & 0xFF; };
    return (0x4Cu << 24) | (channel(color.redF()) << 16) | (channel(color.greenF()) << 8) | channel(color.blueF());
}

gfx::Path RoundRect(const gfx::Rect& r, float radius) {
    gfx::Path path;
    path.addRoundRect(r, radius);
    return path;
}

} // namespace

CraftingScrollbar EditorCanvasController::MakeScrollbar(const gfx::Matrix& paintMatrix) const {
    const bool ruler = m_viewModel && m_viewModel->ViewPanel()->IsRulerVisible();
    CraftingScrollbar sb(ruler, _scrollbarParams, m_displayDensity);
    const ZoomOverlayGeometry& g = m_overlayGeometry;
    sb.IsPanelOpen = g.rightPanelOpen;
    sb.IsFilmstripExpanded = g.showFilmStrip;
    sb.FilmstripTopInDips = static_cast<float>(g.filmStrip.top());
    sb.BottomInDips = static_cast<float>(m_viewSize.height());
    sb.RightInDips = static_cast<float>(m_viewSize.width());
    sb.RightInsidePanelInDips = static_cast<float>(g.rightPanel.left());
    sb.ToolbarLeftInDips = static_cast<float>(g.homeButtonFrame.right());
    sb.ToolbarTopInDips = static_cast<float>(g.homeButtonFrame.bottom());
    sb.FilmstripRightEdgeInDips = static_cast<float>(g.filmStrip.right());
    sb.ThumbFillColor = WithAlpha4C(shell::AppColors::GetColor(QStringLiteral("PrimaryTextColor")));
    sb.ThumbStrokeColor = WithAlpha4C(shell::AppColors::GetColor(QStringLiteral("EmbroideryHighlightTextColor")));

    const CraftingScrollbarMapper map = MakeScrollbarMapper(paintMatrix, sb);
    const auto& doc = map.Doc();
    const auto& view = map.View();
    const float docW = (doc.x2 - doc.x1) * paintMatrix.getScaleX();
    const float docH = (doc.y2 - doc.y1) * paintMatrix.getScaleY();
    const float viewW = view.x2 - view.x1;
    const float viewH = view.y2 - view.y1;
    sb.HasHorizontalScroller = docW > viewW;
    sb.HasVerticalScroller = docH > viewH;
    const auto [tx, ty] = sb.ThumbTrackersSpace();
    const float minimum = CraftingScrollbar::MinThumbDips * m_displayDensity;
    ScrollbarParams& params = *_scrollbarParams;
    params.xsize = sb.HasHorizontalScroller ? std::min(std::max(0.98f * viewW / docW, minimum / tx), 0.98f) : 0.1f;
    params.ysize = sb.HasVerticalScroller ? std::min(std::max(0.98f * viewH / docH, minimum / ty), 0.98f) : 0.1f;
    params.xsize = std::clamp(params.xsize, 0.01f, 0.98f);
    params.ysize = std::clamp(params.ysize, 0.01f, 0.98f);
    return sb;
}

CraftingScrollbarMapper EditorCanvasController::MakeScrollbarMapper(const gfx::Matrix& matrix,
                                                                    const CraftingScrollbar& sb) const {
    const float w = m_viewModel ? m_viewModel->SvgCanvasWidth() : 0;
    const float h = m_viewModel ? m_viewModel->SvgCanvasHeight() : 0;
    const RectPx view = sb.Rect();
    return CraftingScrollbarMapper(matrix, {-10, -10, w + 10, h + 10},
                                   {view.leftPx, view.topPx, view.rightPx, view.bottomPx});
}

const CraftingScrollbar& EditorCanvasController::MakeScrollbarIfDesktop() {
    _lastScrollbar = MakeScrollbar(PaintMatrix());
    return *_lastScrollbar;
}

std::vector<ScrollerPart> EditorCanvasController::ScrollbarParts() const {
    std::vector<ScrollerPart> parts;
    if (!_lastScrollbar)
        return parts;
    const std::vector<ScrollerPart> h = _lastScrollbar->HorizontalScrollerRects(_scrollbarParams->xpos);
    const std::vector<ScrollerPart> v = _lastScrollbar->VerticalScrollerRects(_scrollbarParams->ypos);
    parts.insert(parts.end(), h.begin(), h.end());
    parts.insert(parts.end(), v.begin(), v.end());
    std::stable_partition(parts.begin(), parts.end(),
                          [](const ScrollerPart& p) { return p.kind == ScrollerKind::scrollBounds; });
    return parts;
}

void EditorCanvasController::DrawScrollbars(gfx::Canvas& canvas) {
    MakeScrollbarIfDesktop();
    DrawScrollbarParts(canvas, *_lastScrollbar, ScrollbarParts(), m_displayDensity);
}

void EditorCanvasController::DrawScrollbarParts(gfx::Canvas& canvas, const CraftingScrollbar& sb,
                                                const std::vector<ScrollerPart>& parts, float density) {
    for (const ScrollerPart& part : parts) {
        if (part.kind == ScrollerKind::scrollThumb) {
            const gfx::Path path = RoundRect(part.rect(), 6 * density);
            gfx::Paint fill(sb.ThumbFillColor);
            fill.setAntiAlias(true);
            canvas.drawPath(path, fill);
            gfx::Paint stroke(sb.ThumbStrokeColor);
            stroke.setAntiAlias(true);
            stroke.setStyle(gfx::Paint::Style::Stroke);
            stroke.setStrokeWidth(0.5f * density);
            canvas.drawPath(path, stroke);
        } else if (part.kind == ScrollerKind::scrollBounds && (sb.ScrollFillColor >> 24) != 0) {
            canvas.drawRect(part.rect(), gfx::Paint(sb.ScrollFillColor));
        }
    }
}

std::optional<TouchType> EditorCanvasController::HitTestScrollbars(gfx::Point viewPoint,
                                                                   bool testThumbNotBounds) const {
    if (!_lastScrollbar)
        return std::nullopt;
    const size_t index = testThumbNotBounds ? 2 : 0;
    const std::vector<ScrollerPart> v = _lastScrollbar->VerticalScrollerRects(_scrollbarParams->ypos);
    if (!v.empty() && v[index].rect().contains(viewPoint))
        return TouchType::scrollbarVertical;
    const std::vector<ScrollerPart> h = _lastScrollbar->HorizontalScrollerRects(_scrollbarParams->xpos);
    if (!h.empty() && h[index].rect().contains(viewPoint))
        return TouchType::scrollbarHorizontal;
    return std::nullopt;
}

void EditorCanvasController::PerformScrollTap(gfx::Point p, TouchType kind) {
    if (!_lastScrollbar || !m_viewModel)
        return;
    int dx = 0, dy = 0;
    if (kind == TouchType::scrollbarVertical) {
        const std::vector<ScrollerPart> v = _lastScrollbar->VerticalScrollerRects(_scrollbarParams->ypos);
        if (v.empty())
            return;
        dy = v[2].y1 > p.y ? -1 : p.y > v[2].y2 ? 1 : 0;
    } else if (kind == TouchType::scrollbarHorizontal) {
        const std::vector<ScrollerPart> h = _lastScrollbar->HorizontalScrollerRects(_scrollbarParams->xpos);
        if (h.empty())
            return;
        dx = h[2].x1 > p.x ? -1 : p.x > h[2].x2 ? 1 : 0;
    }
    if (dx == 0 && dy == 0)
        return;
    gfx::Matrix m = m_viewModel->DrawMatrix();
    const gfx::Point p0 = m.mapXY(0, 0);
    const gfx::Point p1 = m.mapXY(dx * ScrollbarParams::xpage_mm, dy * ScrollbarParams::ypage_mm);
    m.set(gfx::Matrix::kMTransX, m.getTranslateX() - (p1.x - p0.x));
    m.set(gfx::Matrix::kMTransY, m.getTranslateY() - (p1.y - p0.y));
    m_viewModel->SetDrawMatrix(m);
    if (UpdateScrollbarPosition())
        InvalidateSurface();
}

std::optional<ScrollbarParams> EditorCanvasController::ScrollbarDeltaHander(float x, float y, bool vertical,
                                                                           bool horizontal) {
    if (!_lastScrollbar || !m_viewModel)
        return std::nullopt;
    const auto [px, py] = _lastScrollbar->PixelsToPercentageMappings();
    ScrollbarParams params = *_scrollbarParams;
    const gfx::Matrix& draw = m_viewModel->DrawMatrix();
    if (horizontal) {
        params.xpos = CraftingScrollbarMapper::Clamp(0, 1, params.xpos + draw.getScaleX() * x * px);
        *_scrollbarParams = params;
        RecalculateMatrixAndRedraw(true);
        return params;
    }
    if (vertical) {
        params.ypos = CraftingScrollbarMapper::Clamp(0, 1, params.ypos + py * draw.getScaleY() * y);
        *_scrollbarParams = params;
        RecalculateMatrixAndRedraw(false);
        return params;
    }
    return std::nullopt;
}

void EditorCanvasController::RecalculateMatrixAndRedraw(bool xScrollNotY) {
    const auto [dx, dy] = CalculateMatrixTranslationDifference();
    const gfx::Matrix draw = m_viewModel->DrawMatrix();
    gfx::Matrix n = MakeScrollbarMapper(draw, *_lastScrollbar)
                        .CalculateNewMatrix(_scrollbarParams->xpos, _scrollbarParams->ypos, -dx, -dy)
                        .second;
    // Only the dragged axis moves.
    if (xScrollNotY)
        n.set(gfx::Matrix::kMTransY, draw.getTranslateY());
    else
        n.set(gfx::Matrix::kMTransX, draw.getTranslateX());
    m_viewModel->SetDrawMatrix(n);
    InvalidateSurface();
}

std::pair<float, float> EditorCanvasController::CalculateMatrixTranslationDifference() const {
    if (!m_viewModel)
        return {0, 0};
    // What the placement adds to the draw matrix's translation.
    const gfx::Matrix full = PaintMatrix();
    const gfx::Matrix& draw = m_viewModel->DrawMatrix();
    return {full.getTranslateX() - draw.getTranslateX(), full.getTranslateY() - draw.getTranslateY()};
}

bool EditorCanvasController::UpdateScrollbarPosition() {
    const auto [dx, dy] = CalculateMatrixTranslationDifference();
    if (!_lastScrollbar || !m_viewModel)
        return false;
    const gfx::Matrix& draw = m_viewModel->DrawMatrix();
    const CraftingScrollbarMapper map = MakeScrollbarMapper(draw, *_lastScrollbar);
    const gfx::Matrix m0 = map.CalculateNewMatrix(0, 0, -dx, -dy).second;
    const gfx::Matrix m1 = map.CalculateNewMatrix(1, 1, -dx, -dy).second;
    const auto position = [](float now, float at0, float at1) {
        if (std::abs(at1 - at0) < 0.0001f)
            return 0.5f;
        return CraftingScrollbarMapper::Clamp(0, 1, (now - at0) / (at1 - at0));
    };
    const float xpos = position(draw.getTranslateX(), m0.getTranslateX(), m1.getTranslateX());
    const float ypos = position(draw.getTranslateY(), m0.getTranslateY(), m1.getTranslateY());
    if (xpos == _scrollbarParams->xpos && ypos == _scrollbarParams->ypos)
        return false;
    _scrollbarParams->xpos = xpos;
    _scrollbarParams->ypos = ypos;
    return true;
}

void EditorCanvasController::RedrawCanvasViewWithScrollbarReposition() {
    m_prePaint.push_back([this] {
        MakeScrollbarIfDesktop();
        UpdateScrollbarPosition();
    });
    InvalidateSurface();
}

void EditorCanvasController::RunPrePaintActions() {
    std::vector<std::function<void()>> actions;
    actions.swap(m_prePaint);
    for (const auto& action : actions)
        action();
}

} // namespace editor
