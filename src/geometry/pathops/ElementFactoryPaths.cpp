#include "geometry/pathops/ElementFactoryPaths.h"

#include "core/InvariantNumber.h"

namespace geometry::ElementFactory {

std::vector<gfx::Path> SplitContours(const gfx::Path& path) {
    std::vector<gfx::Path> contours;
    const auto& points = path.points();
    const auto& weights = path.conicWeights();
    std::size_t p = 0;
    std::size_t w = 0;
    for (gfx::PathVerb verb : path.verbs()) {
        switch (verb) {
        case gfx::PathVerb::Move:
            contours.emplace_back().moveTo(points[p]);
            p += 1;
            break;
        case gfx::PathVerb::Line:
            contours.back().lineTo(points[p]);
            p += 1;
            break;
        case gfx::PathVerb::Quad:
            contours.back().quadTo(points[p], points[p + 1]);
            p += 2;
            break;
        case gfx::PathVerb::Conic:
            contours.back().conicTo(points[p], points[p + 1], weights[w++]);
            p += 2;
            break;
        case gfx::PathVerb::Cubic:
            contours.back().cubicTo(points[p], points[p + 1], points[p + 2]);
            p += 3;
            break;
        case gfx::PathVerb::Close:
            contours.back().close();
            break;
        case gfx::PathVerb::Done:
            break;
        }
    }
    return contours;
}

std::vector<std::string> GetIndividualPaths(std::string_view svgPathData) {
    std::vector<std::string> pieces;
    const std::optional<gfx::Path> parsed = gfx::Path::fromSvgString(svgPathData);
    if (!parsed) return pieces;
    for (const gfx::Path& contour : SplitContours(*parsed)) pieces.push_back(contour.toSvgString());
    return pieces;
}

bool IsPathClosed(const gfx::Path& path) {
    for (gfx::PathVerb verb : path.verbs())
        if (verb == gfx::PathVerb::Close) return true;
    return false;
}

PathDirection GetPathDirection(const gfx::Path& path) {
    const auto& pts = path.points();
    const std::size_t n = pts.size();
    if (n < 3) return PathDirection::Unknown;
    double sum = 0;
    for (std::size_t i = 1; i < n; ++i) sum += (pts[i].x - pts[i - 1].x) * (pts[i].y + pts[i - 1].y);
    if (!(pts[n - 1] == pts[0])) sum += (pts[0].x - pts[n - 1].x) * (pts[0].y + pts[n - 1].y);
    return sum < 0 ? PathDirection::Clockwise : PathDirection::Anticlockwise;
}

std::unique_ptr<document::PathElement> CreateCutPathWithSvgPathData(std::string_view svgPathData,
                                                          document::CraftingDocumentRGB materialColor) {
    auto element = std::make_unique<document::PathElement>();
    element->SetPathType(document::CraftingPathType::cut);
    element->SetSvgPathData(std::string(svgPathData));
    element->SetMaterialColor(materialColor);
    return element;
}

std::unique_ptr<document::PathElement> CreateDefaultScoreLine(float x0, float y0, float x1, float y1) {
    auto element = std::make_unique<document::PathElement>();
    element->SetPathType(document::CraftingPathType::score);
    element->SetSvgPathData("M" + core::formatFloat(x0) + "," + core::formatFloat(y0) + " L" + core::formatFloat(x1) +
                            "," + core::formatFloat(y1));
    element->SetTransform(document::CraftingMatrix::CreateIdentity());
    element->SetStroke(document::CraftingDocumentRGB{0, 0, 0});
    element->SetStrokeWidth(1.0f);
    element->SetStrokeOpacity(1.0f);
    element->SetFillOpacity(1.0f);
    element->SetMaterialColor(document::PathElement::DefaultMaterialColor());
    return element;
}

} // namespace geometry::ElementFactory
