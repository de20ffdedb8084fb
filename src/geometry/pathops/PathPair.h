#pragma once
// One contour of a path element, parsed, with the element it came from.
#include "document/ICraftingDocumentElement.h"
#include "gfx/Path.h"

namespace geometry {

struct PathPair {
    document::ICraftingDocumentElement* element = nullptr;
    gfx::Path path;
};

} // namespace geometry
