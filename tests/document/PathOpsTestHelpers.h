#pragma once
// Path elements with chosen geometry for the combine and weld tests.
#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "geometry/pathops/ElementFactoryPaths.h"

#include <string>

namespace document::test {

// A closed square, clockwise on screen unless reversed.
inline std::string square(float x, float y, float size, bool reversed = false) {
    const std::string l = std::to_string(x), t = std::to_string(y), r = std::to_string(x + size),
                      b = std::to_string(y + size);
    return reversed ? "M" + l + " " + t + " L" + l + " " + b + " L" + r + " " + b + " L" + r + " " + t + " Z"
                    : "M" + l + " " + t + " L" + r + " " + t + " L" + r + " " + b + " L" + l + " " + b + " Z";
}

inline RootElement& rootOf(CraftingDocument& doc) {
    return static_cast<RootElement&>(*doc.RootElement());
}

// The only top-level path element of the document.
inline PathElement* onlyPath(CraftingDocument& doc) {
    if (doc.RootElement()->Children().size() != 1) return nullptr;
    return dynamic_cast<PathElement*>(doc.RootElement()->Children()[0].get());
}

inline std::vector<gfx::Path> contours(const PathElement& element) {
    return geometry::ElementFactory::SplitContours(*element.ParsePathData());
}

// Whether the element's filled area, under its fill rule, holds the document point.
inline bool fills(const PathElement& element, float x, float y) {
    gfx::Path path = *element.ParsePathData();
    path.transform(CraftingExtensions::GetTotalMatrix(&element));
    return path.contains(x, y);
}

} // namespace document::test
