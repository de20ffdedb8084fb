#include "document/PathElementState.h"

#include "document/CraftingExtensions.h"
#include "document/PathProperties.h"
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

} // namespace

void PathElementState::SetCraftingPathType(std::optional<std::string_view> pathType) {
    for (const auto& [type, keyword] : kPathTypeKeywords) {
        if (pathType == keyword) {
            m_pathType = type;
            return;
        }
    }
}

std::string PathElementState::GetCraftingPathType() const {
    for (const auto& [type, keyword] : kPathTypeKeywords) {
        if (type == m_pathType) return std::string(keyword);
    }
    return "cut";
}

void PathElementState::SetCraftingGuideColor(std::optional<std::string_view> color) {
    m_guideColor.reset();
    for (const auto& [guideColor, keyword] : kGuideColorKeywords) {
        if (color == keyword) m_guideColor = guideColor;
    }
}

std::string PathElementState::GetCraftingGuideColor(CraftingGuideColor guideColor) {
    for (const auto& [value, keyword] : kGuideColorKeywords) {
        if (value == guideColor) return std::string(keyword);
    }
    return {};
}

void PathElementState::SetPathProperties(const PathProperties& properties, CraftingDocumentRGB materialColor) {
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

CraftingUsage PathElementState::Usage() const {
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

std::optional<gfx::Rect> PathElementState::TightTransformedBoundingRect() const {
    return TightBoundsUnder(CraftingExtensions::GetTotalMatrix(this));
}

std::optional<gfx::Rect> PathElementState::BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const {
    // The width comes from the looks, the rest from the path: the pair keys the kept answer.
    const std::optional<float> width =
        geometry::PathRenderer(*this, nullptr, gfx::Path(), elementTotalMatrix, geometry::CanvasDrawParams())
            .BoundStrokeWidth();
    if (!width) return std::nullopt;
    return StrokedBoundsUnder(elementTotalMatrix, *width, [&]() -> std::optional<gfx::Rect> {
        std::optional<gfx::Path> path = ParsePathData();
        if (!path) return std::nullopt;
        return geometry::PathRenderer(*this, nullptr, std::move(*path), elementTotalMatrix, geometry::CanvasDrawParams())
            .BoundsUntransformed(*width);
    });
}

void PathElementState::Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, geometry::CanvasDrawParams drawParams) const {
    geometry::PathRenderer::DrawPathElement(*this, m_materialColor, Usage(), canvas, ctm, drawParams);
}

} // namespace document
