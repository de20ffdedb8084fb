#pragma once
// Turns the shapes inside embedded SVG images into path elements (cut, pen
// or print paths) placed where the shapes are drawn.
#include "document/CraftingEnumerations.h"
#include "document/PathElement.h"
#include "document/Sequence.h"
#include "geometry/svg/ExtractedPathsResult.h"
#include "geometry/svg/SvgLength.h"
#include "geometry/svg/SvgPathProxy.h"
#include "geometry/svg/SvgTransform.h"
#include "gfx/Matrix.h"

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace geometry {

class EmbeddedSvgElement;

namespace ConvertSvgToCuttingPathExtension {

// The selected embedded SVG images under rootElement and the paths made from them.
ExtractedPathsResult ExtractPathsFromSelectedEmbeddedSvgs(document::ICraftingDocumentElement* rootElement,
                                                          document::CraftingPathType extractPathType);
// One path element per convertible shape, mapped to document millimetres.
// A shape that cannot be converted is skipped.
document::Sequence<std::shared_ptr<document::PathElement>> ExtractPaths(const EmbeddedSvgElement& embSvg, document::CraftingPathType extractPathType);
// The element and its descendants in document order that the predicate
// accepts; subtrees that are never drawn are not entered.
document::Sequence<pugi::xml_node> Recurse(pugi::xml_node elem, std::function<bool(const pugi::xml_node&)> ShouldYield);
std::unique_ptr<SvgPathProxy> ConvertToSvgPathProxy(const pugi::xml_node& elem);
bool VerifyUnits(std::span<const svg::SvgLength> lengths);
// Outline of a rectangle with corner radii, arcs written as cubics. False
// for a negative radius; throws RoundedRectException for a verb it cannot write.
bool FormRoundedRectangle(std::optional<float> rxIn, std::optional<float> ryIn, float x, float y, float width,
                          float height, std::string& pathD);
// Element to SVG root: the element's own transform first, then its ancestors'.
gfx::Matrix TotalMatrix(const pugi::xml_node& elem);
gfx::Matrix ToMatrix(std::span<const svg::SvgTransform> transforms);

} // namespace ConvertSvgToCuttingPathExtension

} // namespace geometry
