#include "geometry/svg/ConvertSvgToCuttingPathExtension.h"

#include "core/InvariantNumber.h"
#include "document/CraftingExtensions.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "geometry/svg/PathElementHelpers.h"
#include "geometry/svg/SvgNode.h"
#include "gfx/Path.h"

#include <cmath>
#include <numbers>

namespace geometry::ConvertSvgToCuttingPathExtension {

namespace {

using svg::SvgLength;
using svg::SvgPaint;
using svg::SvgUnitType;

std::string number(float value) {
    return core::formatFloat(value);
}

std::optional<document::CraftingDocumentRGB> rgb(const svg::SvgColor& c) {
    return document::CraftingDocumentRGB{c.R, c.G, c.B};
}

bool isUnitless(const SvgLength& length) {
    return length.Type == SvgUnitType::none || length.Type == SvgUnitType::user;
}

// What no SVG renderer draws is not converted either: hidden shapes, and
// shapes whose fill and stroke are both none or fully transparent (an absent
// fill is black, an absent stroke is none).
bool isRendered(const SvgPathProxy& proxy) {
    if (svg::IsHidden(proxy.Element())) return false;
    const bool fillShows = proxy.Fill().Type != SvgPaint::Kind::none && proxy.FillOpacity() > 0;
    const SvgPaint::Kind stroke = proxy.Stroke().Type;
    const bool strokeShows =
        (stroke == SvgPaint::Kind::color || stroke == SvgPaint::Kind::server) && proxy.StrokeOpacity() > 0;
    return fillShows || strokeShows;
}

std::optional<std::shared_ptr<document::PathElement>> pathFromShape(const SvgPathProxy& proxy, document::CraftingPathType extractPathType,
                                                          const gfx::Matrix& userToDocument, float strokeFactor) {
    if (!isRendered(proxy)) return std::nullopt;
    const document::FillRule fillRule = proxy.FillRule() == SvgPathProxy::SvgFillRule::nonzero ? document::FillRule::nonzero : document::FillRule::evenodd;
    const SvgPaint fillPaint = proxy.Fill();
    std::optional<document::CraftingDocumentRGB> fill;
    if (fillPaint.Type == SvgPaint::Kind::color) fill = rgb(fillPaint.Color);
    if (fillPaint.Type == SvgPaint::Kind::server) fill = document::CraftingDocumentRGB{255, 255, 255};
    // A print shows what renderers draw, and they fill an absent fill black.
    if (fillPaint.Type == SvgPaint::Kind::notSet && extractPathType == document::CraftingPathType::print)
        fill = document::CraftingDocumentRGB{0, 0, 0};

    const SvgLength width = proxy.StrokeWidth();
    const float strokeWidth =
        isUnitless(width) ? width.Value * strokeFactor : EmbeddedSvgElement::ConvertToMm(width, std::nullopt).Value;
    const SvgPaint strokePaint = proxy.Stroke();
    std::optional<document::CraftingDocumentRGB> stroke;
    if (strokePaint.Type == SvgPaint::Kind::color) stroke = rgb(strokePaint.Color);
    if (strokePaint.Type == SvgPaint::Kind::server) stroke = document::CraftingDocumentRGB{0, 0, 0};
    // An absent stroke is cut along in black; pens and prints draw nothing there.
    if (strokePaint.Type == SvgPaint::Kind::notSet && extractPathType == document::CraftingPathType::cut)
        stroke = document::CraftingDocumentRGB{0, 0, 0};
    if (extractPathType == document::CraftingPathType::pen && !stroke) return std::nullopt;

    std::string pathD;
    if (!proxy.TryGetPathD(pathD)) return std::nullopt;
    std::optional<std::string> cleaned = PathElementHelpers::CleanupSvgPathDataOrReject(pathD);
    if (!cleaned) return std::nullopt;

    // Transforms that overflow the float range place the shape nowhere.
    const document::CraftingMatrix placement = document::CraftingMatrix::FromGraphicsMatrix(userToDocument * TotalMatrix(proxy.Element()));
    if (!placement.IsFinite()) return std::nullopt;
    auto path = std::make_shared<document::PathElement>();
    path->SetSvgPathData(std::move(cleaned));
    path->SetTransform(placement);
    path->SetFill(fill);
    path->SetFillOpacity(proxy.FillOpacity());
    path->SetFillRule(fillRule);
    path->SetMaterialColor(fill.value_or(document::CraftingDocumentRGB{255, 255, 255}));
    path->SetStroke(stroke);
    path->SetStrokeOpacity(proxy.StrokeOpacity());
    path->SetStrokeWidth(strokeWidth);
    return path;
}

} // namespace

bool VerifyUnits(std::span<const SvgLength> lengths) {
    for (const SvgLength& length : lengths)
        if (!isUnitless(length)) return false;
    return true;
}

std::unique_ptr<SvgPathProxy> ConvertToSvgPathProxy(const pugi::xml_node& elem) {
    const std::string_view kind = svg::LocalName(elem);
    const auto geometry = [&](const char* name) {
        const std::optional<std::string_view> text = svg::Attribute(elem, name);
        return text ? SvgLength::Parse(*text) : SvgLength::Make(0, SvgUnitType::user);
    };
    if (kind == "path") return std::make_unique<SvgPathProxy_Path>(elem);
    if (kind == "rect") return std::make_unique<SvgPathProxy_Rectangle>(elem);
    if (kind == "circle") {
        const SvgLength lengths[] = {geometry("r"), geometry("cx"), geometry("cy")};
        if (!VerifyUnits(lengths)) return nullptr;
        return std::make_unique<SvgPathProxy_EllipseOrCircle>(elem, lengths[0].Value, lengths[0].Value, lengths[1].Value,
                                                              lengths[2].Value);
    }
    if (kind == "ellipse") {
        const SvgLength lengths[] = {geometry("rx"), geometry("ry"), geometry("cx"), geometry("cy")};
        if (!VerifyUnits(lengths)) return nullptr;
        return std::make_unique<SvgPathProxy_EllipseOrCircle>(elem, lengths[0].Value, lengths[1].Value, lengths[2].Value,
                                                              lengths[3].Value);
    }
    if (kind == "polyline" || kind == "polygon") {
        // The point list holds plain numbers, which are user units.
        std::vector<float> points = SvgLength::ParseNumberList(svg::Attribute(elem, "points").value_or(""));
        return std::make_unique<SvgPathProxy_Poly>(elem, std::move(points), kind == "polygon");
    }
    return nullptr;
}

bool FormRoundedRectangle(std::optional<float> rxIn, std::optional<float> ryIn, float x, float y, float width,
                          float height, std::string& pathD) {
    pathD.clear();
    if ((rxIn && *rxIn < 0) || (ryIn && *ryIn < 0)) return false;
    float rx = rxIn.value_or(ryIn.value_or(0));
    float ry = ryIn.value_or(rxIn.value_or(0));
    rx = std::min(rx, width * 0.5f);
    ry = std::min(ry, height * 0.5f);
    const std::string arc = "A " + number(rx) + " " + number(ry) + " 0 0 1 ";
    const auto to = [](float px, float py) { return number(px) + " " + number(py) + " "; };
    const std::string outline = "M" + number(x + rx) + "," + number(y) + " L" + to(x + width - rx, y) + arc +
                                to(x + width, y + ry) + "L" + to(x + width, y + height - ry) + arc +
                                to(x + width - rx, y + height) + "L" + to(x + rx, y + height) + arc +
                                to(x, y + height - ry) + "L" + to(x, y + ry) + arc + to(x + rx, y) + "Z";
    const std::optional<gfx::Path> path = gfx::Path::fromSvgString(outline);
    if (!path) return false;
    gfx::Path::Iter iter(*path, false);
    gfx::Point p[4];
    for (gfx::PathVerb verb = iter.next(p); verb != gfx::PathVerb::Done; verb = iter.next(p)) {
        switch (verb) {
        case gfx::PathVerb::Move:
            pathD += 'M';
            PathElementHelpers::AppendPoint(pathD, p[0]);
            break;
        case gfx::PathVerb::Line:
            pathD += 'L';
            PathElementHelpers::AppendPoint(pathD, p[1]);
            break;
        case gfx::PathVerb::Conic: {
            gfx::Point quads[5];
            gfx::Path::splitConicToQuads(p[0], p[1], p[2], iter.conicWeight(), quads);
            for (int piece = 0; piece < 2; ++piece) {
                std::array<gfx::Point, 4> cubic;
                PathElementHelpers::QuadAsCubic(&quads[piece * 2], cubic);
                pathD += 'C';
                for (int i = 1; i < 4; ++i) PathElementHelpers::AppendPoint(pathD, cubic[static_cast<size_t>(i)]);
            }
            break;
        }
        case gfx::PathVerb::Close:
            pathD += 'Z';
            break;
        default:
            throw RoundedRectException(std::string("Unexpected path verb in a rounded rectangle: ") +
                                       (verb == gfx::PathVerb::Quad ? "quad" : "cubic"));
        }
    }
    return true;
}

gfx::Matrix ToMatrix(std::span<const svg::SvgTransform> transforms) {
    gfx::Matrix matrix;
    for (const svg::SvgTransform& t : transforms) {
        const std::vector<float>& v = t.Values;
        constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
        switch (t.Type) {
        case svg::SvgTransform::Kind::matrix:
            matrix.preConcat(gfx::Matrix::makeAll(v[0], v[2], v[4], v[1], v[3], v[5]));
            break;
        case svg::SvgTransform::Kind::rotate:
            matrix.preConcat(gfx::Matrix::rotateDeg(v[0], v[1], v[2]));
            break;
        case svg::SvgTransform::Kind::scale:
            matrix.preConcat(gfx::Matrix::scale(v[0], v[1]));
            break;
        case svg::SvgTransform::Kind::skewX:
            matrix.preConcat(gfx::Matrix::skew(std::tan(v[0] * toRadians), 0));
            break;
        case svg::SvgTransform::Kind::skewY:
            matrix.preConcat(gfx::Matrix::skew(0, std::tan(v[0] * toRadians)));
            break;
        case svg::SvgTransform::Kind::translate:
            matrix.preConcat(gfx::Matrix::translate(v[0], v[1]));
            break;
        }
    }
    return matrix;
}

gfx::Matrix TotalMatrix(const pugi::xml_node& elem) {
    return ToMatrix(EmbeddedSvgElement::GetTransforms(elem));
}

document::Sequence<pugi::xml_node> Recurse(pugi::xml_node elem, std::function<bool(const pugi::xml_node&)> ShouldYield) {
    // Iterative, so that deeply nested documents cannot exhaust the stack.
    std::vector<pugi::xml_node> stack{elem};
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        if (node.type() != pugi::node_element || svg::IsUndrawnSubtree(node)) continue;
        if (ShouldYield(node)) co_yield node;
        std::vector<pugi::xml_node> children(node.begin(), node.end());
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

document::Sequence<std::shared_ptr<document::PathElement>> ExtractPaths(const EmbeddedSvgElement& embSvg, document::CraftingPathType extractPathType) {
    const std::shared_ptr<const svg::SvgDocument> document = embSvg.SvgDocument();
    if (!document) co_return;
    // The mapping the picture was drawn with, so cut lines match the print.
    const gfx::Matrix userToMm = embSvg.UserUnitsToMm();
    const float strokeFactor = std::min(std::abs(userToMm.getScaleX()), std::abs(userToMm.getScaleY()));
    const gfx::Matrix userToDocument = document::CraftingExtensions::GetTotalMatrix(&embSvg) * userToMm;
    for (const pugi::xml_node& node : Recurse(document->Root(), [](const pugi::xml_node& n) {
             return ConvertToSvgPathProxy(n) != nullptr;
         })) {
        std::optional<std::shared_ptr<document::PathElement>> path;
        try {
            path = pathFromShape(*ConvertToSvgPathProxy(node), extractPathType, userToDocument, strokeFactor);
        } catch (const std::exception&) {
            continue; // one malformed shape must not cost the others
        }
        if (path) co_yield *path;
    }
}

ExtractedPathsResult ExtractPathsFromSelectedEmbeddedSvgs(document::ICraftingDocumentElement* rootElement,
                                                          document::CraftingPathType extractPathType) {
    ExtractedPathsResult result;
    std::vector<const EmbeddedSvgElement*> images;
    for (document::ICraftingDocumentElement* element : document::CraftingExtensions::Enumerate(rootElement)) {
        if (element->ElementKind() == document::CraftingElementType::embeddedSvg && element->IsSelected())
            images.push_back(static_cast<const EmbeddedSvgElement*>(element));
    }
    for (const EmbeddedSvgElement* image : images) {
        for (const std::shared_ptr<document::PathElement>& path : ExtractPaths(*image, extractPathType)) {
            result.PathStrokes.emplace_back(path->Stroke(), path->StrokeWidth());
            result.NewPaths.push_back(path->Clone());
        }
    }
    if (result.NewPaths.empty()) return ExtractedPathsResult::FromStatus(ExtractPathsStatus::failed_no_valid_paths_found);
    result.Status = ExtractPathsStatus::ok;
    for (const EmbeddedSvgElement* image : images)
        result.ElementsToBeRemoved.push_back(const_cast<EmbeddedSvgElement*>(image));
    return result;
}

} // namespace geometry::ConvertSvgToCuttingPathExtension
