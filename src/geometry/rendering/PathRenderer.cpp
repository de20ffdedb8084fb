#include "geometry/rendering/PathRenderer.h"

#include "document/ElementWithStrokeAndFill.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "geometry/rendering/ColorWithOpacity.h"
#include "gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace geometry {

namespace {

using namespace CanvasDrawParamsExtensions;

constexpr document::CraftingDocumentRGB kBlack{0, 0, 0};
using document::kWhiteRgb;
constexpr float kDefaultPerforationLength = 3.0f;

document::CraftingDocumentRGB guideColorRgb(std::optional<document::CraftingGuideColor> color) {
    switch (color.value_or(document::CraftingGuideColor::Red)) {
    case document::CraftingGuideColor::Yellow:
        return {255, 255, 0};
    case document::CraftingGuideColor::Green:
        return {0, 255, 0};
    case document::CraftingGuideColor::Cyan:
        return {0, 255, 255};
    case document::CraftingGuideColor::Blue:
        return {0, 0, 255};
    case document::CraftingGuideColor::Magenta:
        return {255, 0, 255};
    case document::CraftingGuideColor::Red:
        break;
    }
    return {255, 0, 0};
}

gfx::Paint makePaint(gfx::Paint::Style style, gfx::Color color, bool antialias) {
    gfx::Paint paint(color);
    paint.setStyle(style);
    paint.setAntiAlias(antialias);
    return paint;
}

gfx::Paint strokePaint(gfx::Color color, float width, bool antialias) {
    gfx::Paint paint = makePaint(gfx::Paint::Style::Stroke, color, antialias);
    paint.setStrokeWidth(width);
    return paint;
}

float lengthOf(gfx::Point v) { return std::hypot(v.x, v.y); }

// The first of the directions that is not zero.
gfx::Point firstDirection(std::initializer_list<gfx::Point> candidates) {
    for (const gfx::Point v : candidates)
        if (lengthOf(v) > 0)
            return v * (1 / lengthOf(v));
    return {0, 0};
}

// Grows the bounds by the tips of the miter joins. At a corner of the path
// the stroke's outer edge meets w / 2 / cos(a / 2) from the vertex (a the
// turn), beyond the w / 2 an outset covers once the corner is not square to
// the axes, as on a turned shape. Joins past the miter limit are bevelled
// and stay within w / 2.
void addMiterTips(const gfx::Path& path, float w, float miterLimit, gfx::Rect& bounds) {
    if (!(w > 0))
        return;
    const auto join = [&](gfx::Point at, gfx::Point in, gfx::Point out) {
        if (lengthOf(in) == 0 || lengthOf(out) == 0)
            return;
        const gfx::Point sum{-in.y - out.y, in.x + out.x}; // the two normals added
        const float squared = sum.x * sum.x + sum.y * sum.y;
        if (squared < 1e-12f || 2 / std::sqrt(squared) > miterLimit)
            return;
        gfx::Point tip = sum * (w / squared);
        // Outwards: away from the inside of the turn.
        if (tip.x * (out.x - in.x) + tip.y * (out.y - in.y) > 0)
            tip = tip * -1;
        const gfx::Point p = at + tip;
        bounds = gfx::Rect::fromLTRB(std::min(bounds.left, p.x), std::min(bounds.top, p.y),
                                     std::max(bounds.right, p.x), std::max(bounds.bottom, p.y));
    };
    gfx::Path::Iter iter(path);
    gfx::Point pts[4];
    gfx::Point start{}, firstOut{}, lastIn{};
    bool open = false;
    for (gfx::PathVerb verb; (verb = iter.next(pts)) != gfx::PathVerb::Done;) {
        gfx::Point from{}, out{}, in{};
        switch (verb) {
        case gfx::PathVerb::Move:
            start = pts[0];
            open = false;
            continue;
        case gfx::PathVerb::Line:
            from = pts[0];
            out = in = firstDirection({pts[1] - pts[0]});
            break;
        case gfx::PathVerb::Quad:
        case gfx::PathVerb::Conic:
            from = pts[0];
            out = firstDirection({pts[1] - pts[0], pts[2] - pts[0]});
            in = firstDirection({pts[2] - pts[1], pts[2] - pts[0]});
            break;
        case gfx::PathVerb::Cubic:
            from = pts[0];
            out = firstDirection({pts[1] - pts[0], pts[2] - pts[0], pts[3] - pts[0]});
            in = firstDirection({pts[3] - pts[2], pts[3] - pts[1], pts[3] - pts[0]});
            break;
        case gfx::PathVerb::Close:
            if (open)
                join(start, lastIn, firstOut);
            open = false;
            continue;
        default:
            continue;
        }
        if (lengthOf(out) == 0)
            continue; // a segment of no length turns nothing
        if (open)
            join(from, lastIn, out);
        else
            firstOut = out;
        lastIn = in;
        open = true;
    }
}

} // namespace

PathRenderer::PathRenderer(const document::ICraftingDocumentPathElement& elem, gfx::Canvas* canvas, gfx::Path path,
                           const gfx::Matrix& ctm, CanvasDrawParams drawParams)
    : elem(elem), canvas(canvas), path(std::move(path)), ctm(ctm), drawParams(std::move(drawParams)) {}

void PathRenderer::DrawPathElement(const document::ElementWithStrokeAndFill& elem, document::CraftingDocumentRGB materialColor,
                                   document::CraftingUsage usage, gfx::Canvas& canvas, const gfx::Matrix& ctm,
                                   const CanvasDrawParams& drawParams) {
    if (drawParams.MaterialColorToDraw && *drawParams.MaterialColorToDraw != materialColor) return;
    if (drawParams.UsageToDraw && *drawParams.UsageToDraw != usage) return;
    std::optional<gfx::Path> path = elem.ParsePathData();
    if (!path) return;
    PathRenderer renderer(elem, &canvas, std::move(*path), ctm, drawParams);
    renderer.cache = &elem.DrawCache();
    renderer.Draw();
}

void PathRenderer::DrawPath(const gfx::Path& p, const gfx::Paint& paint) {
    if (cache)
        canvas->drawPath(p, paint, *cache);
    else
        canvas->drawPath(p, paint);
}

float PathRenderer::Dips(float dips) const {
    return DipsToDrawUnits(drawParams, dips);
}

bool PathRenderer::FillOrStrokeShows() const {
    const bool fillShows = elem.Fill() && elem.FillOpacity().value_or(1.0f) > 0;
    const bool strokeShows = elem.Stroke() && StrokeWidthOr(1.0f) > 0 && elem.StrokeOpacity().value_or(1.0f) > 0;
    return fillShows || strokeShows;
}

void PathRenderer::Draw() {
    if (!canvas) return;
    const int saveCount = canvas->getSaveCount();
    // Stroke widths are in draw units, so the element's transform must not scale them.
    const gfx::Path copy = path.transformed(ctm);
    switch (elem.PathType()) {
    case document::CraftingPathType::print:
        DrawPrint(copy);
        break;
    case document::CraftingPathType::pen:
        DrawPen(copy);
        break;
    case document::CraftingPathType::cut:
        DrawCut(copy);
        break;
    case document::CraftingPathType::perforated_cut:
        drawParams.DrawSingleOutline ? DrawSingleBlackOutline(copy) : DrawPerforatedCut(copy);
        break;
    case document::CraftingPathType::score:
        drawParams.DrawSingleOutline ? DrawSingleBlackOutline(copy) : DrawScore(copy);
        break;
    case document::CraftingPathType::engrave:
        drawParams.DrawSingleOutline ? DrawSingleBlackOutline(copy) : DrawEngrave(copy);
        break;
    case document::CraftingPathType::deboss:
        drawParams.DrawSingleOutline ? DrawSingleBlackOutline(copy) : DrawDeboss(copy);
        break;
    case document::CraftingPathType::guide:
        DrawGuide(copy);
        break;
    }
    canvas->restoreToCount(saveCount);
}

void PathRenderer::DrawPrint(const gfx::Path& copy) {
    if (FillOrStrokeShows()) {
        DrawOriginal(copy, elem.Fill(), elem.FillOpacity().value_or(1.0f), StrokeWidthOr(1.0f), elem.Stroke(),
                     elem.StrokeOpacity().value_or(1.0f));
    } else {
        DrawOriginal(copy, std::nullopt, 1.0f, AdjustStrokeWidthForMinimumDips(drawParams, 0.1f), kBlack, 1.0f);
    }
}

void PathRenderer::DrawPen(const gfx::Path& copy) {
    const float s = AdjustStrokeWidthForMinimumDips(drawParams, StrokeWidthOr(1.0f));
    DrawFixedWidthStrokeOnly(kWhiteRgb, s + Dips(ExtraStrokeWidthForWhiteEdgingLineInDips),
                             StrokeOpacityForWhiteEdgingLine, copy);
    DrawFixedWidthStrokeOnly(elem.Stroke().value_or(kBlack), s, 1.0f, copy);
}

void PathRenderer::DrawCut(const gfx::Path& copy) {
    const auto& data = elem.SvgPathData();
    const bool closed = data && data->find_first_of("zZ") != std::string::npos;
    const std::optional<document::CraftingDocumentRGB> fill =
        closed && !drawParams.RemoveFillForCutPaths ? std::optional(elem.MaterialColor()) : std::nullopt;
    const float w1 = Dips(1), w2 = Dips(2);
    if (drawParams.DrawSingleOutline) {
        DrawOriginal(copy, fill, 1.0f, w1, kBlack, 1.0f);
        return;
    }
    DrawOriginal(copy, fill, 1.0f, fill ? w1 : w1 + 2 * w2, elem.MaterialColor(), 1.0f);
    DrawOriginal(copy, std::nullopt, 1.0f, w1 + w2, kWhiteRgb, 1.0f);
    DrawOriginal(copy, std::nullopt, 1.0f, w1, kBlack, 1.0f);
}

void PathRenderer::DrawPerforatedCut(const gfx::Path& copy) {
    const float w1 = Dips(1), w2 = Dips(2);
    DrawFixedWidthStrokeOnly(elem.MaterialColor(), w1 + 2 * w2, 0.5f, copy);
    DrawFixedWidthStrokeOnly(kWhiteRgb, w1 + w2, 0.5f, copy);
    DrawDashedStroke(copy, kBlack, w1, elem.StrokeCutLength().value_or(kDefaultPerforationLength),
                     elem.StrokeGapLength().value_or(kDefaultPerforationLength), 0, 1.0f, std::nullopt);
}

void PathRenderer::DrawScore(const gfx::Path& copy) {
    const float w1 = Dips(1), w2 = Dips(2), w3 = Dips(3);
    DrawFixedWidthStrokeOnly(elem.MaterialColor(), w3, 1.0f, copy);
    DrawFixedWidthStrokeOnly(kBlack, w2, 1.0f, copy);
    gfx::Paint dashes = strokePaint(gfx::kColorWhite, w1, false);
    dashes.setStrokeCap(gfx::Paint::Cap::Butt);
    const float intervals[] = {w2, w2};
    dashes.setDashEffect(gfx::DashEffect::make(intervals, 0));
    DrawPath(copy, dashes);
}

void PathRenderer::DrawEngrave(const gfx::Path& copy) {
    const float w1 = Dips(1), w2 = Dips(2);
    DrawFixedWidthStrokeOnly(elem.MaterialColor(), w1 + 3 * w2, 0.5f, copy);
    DrawFixedWidthStrokeOnly(kWhiteRgb, w1 + 2 * w2, 0.5f, copy);
    DrawFixedWidthStrokeOnly(kBlack, w1 + w2, 1.0f, copy);
}

void PathRenderer::DrawDeboss(const gfx::Path& copy) {
    const float w1 = Dips(1), w2 = Dips(2);
    DrawFixedWidthStrokeOnly(elem.MaterialColor(), w1 + 3 * w2, 0.5f, copy);
    DrawFixedWidthStrokeOnly(kBlack, w1 + 2 * w2, 1.0f, copy);
    DrawFixedWidthStrokeOnly(kWhiteRgb, w1 + w2, 1.0f, copy);
}

void PathRenderer::DrawGuide(const gfx::Path& copy) {
    DrawOriginal(copy, std::nullopt, 1.0f, AdjustStrokeWidthForMinimumDips(drawParams, 0.2f),
                 guideColorRgb(elem.GuideColor()), elem.StrokeOpacity().value_or(0.5f));
}

void PathRenderer::DrawSingleBlackOutline(const gfx::Path& copy) {
    DrawOriginal(copy, std::nullopt, 1.0f, Dips(1), kBlack, 1.0f);
}

void PathRenderer::DrawOriginal(const gfx::Path& p, std::optional<document::CraftingDocumentRGB> fill, float fillOpacity,
                                float strokeWidth, std::optional<document::CraftingDocumentRGB> stroke, float strokeOpacity) {
    if (drawParams.UseForMultiply) fillOpacity = strokeOpacity = 0.5f;
    if (drawParams.UsedForBorder) fillOpacity = strokeOpacity = 1.0f;
    if (fill)
        DrawPath(p, makePaint(gfx::Paint::Style::Fill, ColorWithOpacity(*fill, fillOpacity),
                                      drawParams.IsAntialiased));
    if (stroke)
        DrawPath(p, strokePaint(ColorWithOpacity(*stroke, strokeOpacity), strokeWidth, drawParams.IsAntialiased));
}

void PathRenderer::DrawFixedWidthStrokeOnly(document::CraftingDocumentRGB stroke, float strokeWidthInMm, float strokeOpacity,
                                            const gfx::Path& p) {
    if (drawParams.UseForMultiply) strokeOpacity = 0.5f;
    DrawPath(p, strokePaint(ColorWithOpacity(stroke, strokeOpacity), strokeWidthInMm, drawParams.IsAntialiased));
}

void PathRenderer::DrawDashedStroke(const gfx::Path& p, std::optional<document::CraftingDocumentRGB> stroke, float strokeWidth,
                                    float strokeOn, float strokeOff, float strokeStart, float strokeOpacity,
                                    std::optional<document::CraftingDocumentRGB> fill) {
    if (drawParams.UseForMultiply) strokeOpacity = 0.5f;
    if (fill) {
        gfx::Paint paint = makePaint(gfx::Paint::Style::Fill, ColorWithOpacity(*fill, 1.0f), drawParams.IsAntialiased);
        paint.setAlpha(drawParams.UseForMultiply ? 127 : 255);
        DrawPath(p, paint);
    }
    if (stroke) {
        gfx::Paint paint = strokePaint(ColorWithOpacity(*stroke, strokeOpacity), strokeWidth, drawParams.IsAntialiased);
        const float intervals[] = {strokeOn, strokeOff};
        paint.setDashEffect(gfx::DashEffect::make(intervals, strokeStart));
        DrawPath(p, paint);
    }
}

std::optional<gfx::Rect> PathRenderer::Bound() {
    const std::optional<float> w = BoundStrokeWidth();
    return w ? BoundsUntransformed(*w) : std::nullopt;
}

std::optional<float> PathRenderer::BoundStrokeWidth() const {
    switch (elem.PathType()) {
    case document::CraftingPathType::print: {
        float w = elem.StrokeWidth() ? AdjustStrokeWidthForMinimumDips(drawParams, *elem.StrokeWidth()) : 0;
        if (!FillOrStrokeShows()) w = 0.1f;
        return w;
    }
    case document::CraftingPathType::pen:
        return AdjustStrokeWidthForMinimumDips(drawParams, StrokeWidthOr(0));
    case document::CraftingPathType::cut:
    case document::CraftingPathType::perforated_cut:
        return 0.1f;
    case document::CraftingPathType::score:
    case document::CraftingPathType::deboss:
    case document::CraftingPathType::guide:
        return AdjustStrokeWidthForMinimumDips(drawParams, 0.2f);
    case document::CraftingPathType::engrave:
        return AdjustStrokeWidthForMinimumDips(drawParams, 0.3f);
    }
    return std::nullopt;
}

std::optional<gfx::Rect> PathRenderer::BoundsUntransformed(float w) {
    path.transform(ctm);
    const std::optional<gfx::Rect> bounds = path.computeTightBounds();
    // A straight horizontal or vertical line has zero height or width and is
    // still geometry; only a box without geometry gives no result.
    if (!bounds || bounds->isEmpty()) return std::nullopt;
    gfx::Rect stroked = bounds->outset(w / 2, w / 2);
    addMiterTips(path, w, gfx::Paint().getStrokeMiter(), stroked);
    return stroked;
}

} // namespace geometry
