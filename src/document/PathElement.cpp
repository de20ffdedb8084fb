#include "document/PathElement.h"

#include "document/CraftingExtensions.h"
#include "document/PathProperties.h"
#include "geometry/ConicToCubics.h"
#include "geometry/rendering/PathRenderer.h"
#include "gfx/Path.h"

#include <array>

namespace document {

namespace {

constexpr std::array<std::pair<CraftingPathType, std::string_view>, 8> kPathTypeKeywords{{
    {CraftingPathType::print, "print"},
    {CraftingPathType::pen, "pen"},
    {CraftingPathType::cut, "cut"},
    {CraftingPathType::perforated_cut, "perforated cut"},
    {CraftingPathType::score, "score"},
    {CraftingPathType::engrave, "engrave"},
    {CraftingPathType::deboss, "deboss"},
    {CraftingPathType::guide, "guide"},
}};

constexpr std::array<std::pair<CraftingGuideColor, std::string_view>, 6> kGuideColorKeywords{{
    {CraftingGuideColor::Red, "red"},
    {CraftingGuideColor::Yellow, "yellow"},
    {CraftingGuideColor::Green, "green"},
    {CraftingGuideColor::Cyan, "cyan"},
    {CraftingGuideColor::Blue, "blue"},
    {CraftingGuideColor::Magenta, "magenta"},
}};

PathElementSegment segment(PathElementSegmentType type, std::initializer_list<gfx::Point> points) {
    PathElementSegment result;
    result.type = type;
    std::copy(points.begin(), points.end(), result.points4.begin());
    return result;
}

} // namespace

std::unique_ptr<ICraftingDocumentElement> PathElement::Clone() const {
    std::unique_ptr<PathElement> copy(new PathElement(*this));
    copy->ForgetTreePlacement();
    return copy;
}

void PathElement::SetCraftingPathType(std::optional<std::string_view> pathType) {
    for (const auto& [type, keyword] : kPathTypeKeywords) {
        if (pathType == keyword) {
            m_pathType = type;
            return;
        }
    }
}

std::string PathElement::GetCraftingPathType() const {
    for (const auto& [type, keyword] : kPathTypeKeywords) {
        if (type == m_pathType) return std::string(keyword);
    }
    return "cut";
}

void PathElement::SetCraftingGuideColor(std::optional<std::string_view> color) {
    m_guideColor.reset();
    for (const auto& [guideColor, keyword] : kGuideColorKeywords) {
        if (color == keyword) m_guideColor = guideColor;
    }
}

std::string PathElement::GetCraftingGuideColor(CraftingGuideColor guideColor) {
    for (const auto& [value, keyword] : kGuideColorKeywords) {
        if (value == guideColor) return std::string(keyword);
    }
    return {};
}

void PathElement::SetPathProperties(const PathProperties& properties, CraftingDocumentRGB materialColor) {
    m_pathType = properties.PathType;
    m_penType = properties.PenType;
    SetStroke(properties.Stroke);
    SetStrokeWidth(properties.StrokeWidth);
    SetStrokeCutLength(properties.StrokeCutLength);
    SetStrokeGapLength(properties.StrokeGapLength);
    SetStrokeOpacity(properties.StrokeOpacity);
    SetFill(properties.Fill);
    m_guideColor = properties.GuideColor;
    m_materialColor = materialColor;
}

CraftingUsage PathElement::Usage() const {
    switch (m_pathType) {
    case CraftingPathType::print:
        return CraftingUsage::printing;
    case CraftingPathType::guide:
        return CraftingUsage::guide;
    case CraftingPathType::pen:
    case CraftingPathType::cut:
    case CraftingPathType::perforated_cut:
    case CraftingPathType::score:
    case CraftingPathType::engrave:
    case CraftingPathType::deboss:
        return CraftingUsage::cutting;
    }
    return CraftingUsage::none;
}

std::optional<gfx::Rect> PathElement::TightTransformedBoundingRect() const {
    std::optional<gfx::Path> path = ParsePathData();
    if (!path) return std::nullopt;
    path->transform(CraftingExtensions::GetTotalMatrix(this));
    return path->computeTightBounds().value_or(gfx::Rect{0, 0, 0, 0});
}

std::optional<gfx::Rect> PathElement::BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const {
    std::optional<gfx::Path> path = ParsePathData();
    if (!path) return std::nullopt;
    return PathRenderer(*this, nullptr, std::move(*path), elementTotalMatrix, CanvasDrawParams()).Bound();
}

void PathElement::Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, CanvasDrawParams drawParams) const {
    PathRenderer::DrawPathElement(*this, m_materialColor, Usage(), canvas, ctm, drawParams);
}

Sequence<PathElementSegment> PathElement::GetSegments(gfx::Matrix matrixToApply) const {
    std::optional<gfx::Path> parsed = ParsePathData();
    if (!parsed) co_return;
    const gfx::Path path = parsed->transformed(matrixToApply);
    // Arcs are measured in document space: back from the output space, then by the total matrix.
    const std::optional<gfx::Matrix> inverse = matrixToApply.invert();
    const gfx::Matrix measure =
        inverse ? gfx::Matrix::then(*inverse, CraftingExtensions::GetTotalMatrix(this)) : gfx::Matrix();

    using enum PathElementSegmentType;
    gfx::Path::Iter iter(path, false);
    std::array<gfx::Point, 4> p{};
    // Yielded from a named local: a braced temporary alive across co_yield trips the compiler.
    PathElementSegment next;
    for (gfx::PathVerb verb = iter.next(p.data()); verb != gfx::PathVerb::Done; verb = iter.next(p.data())) {
        switch (verb) {
        case gfx::PathVerb::Move:
            next = segment(moveTo, {p[0]});
            co_yield next;
            break;
        case gfx::PathVerb::Line:
            next = segment(lineTo, {p[0], p[1]});
            co_yield next;
            break;
        case gfx::PathVerb::Quad: {
            const float k = 2.0f / 3.0f;
            next = segment(cubicBezierTo, {p[0], p[0] + k * (p[1] - p[0]), p[2] + k * (p[1] - p[2]), p[2]});
            co_yield next;
            break;
        }
        case gfx::PathVerb::Cubic:
            next = segment(cubicBezierTo, {p[0], p[1], p[2], p[3]});
            co_yield next;
            break;
        case gfx::PathVerb::Conic:
            // Arcs are cut too: each conic becomes cubics close to it.
            for (const CubicPoints& cubic : ConicToCubics(p[0], p[1], p[2], iter.conicWeight(), measure, kArcTolerance)) {
                next = segment(cubicBezierTo, {cubic[0], cubic[1], cubic[2], cubic[3]});
                co_yield next;
            }
            break;
        case gfx::PathVerb::Close:
        case gfx::PathVerb::Done:
            break;
        }
    }
}

} // namespace document
