#pragma once
// The crafting type and pen over a selection, fed one path-like element at a time.
#include "document/CraftingEnumerations.h"

#include <optional>
#include <string>

namespace document {

class ICraftingDocumentPathElement;

struct SelectedPathProperties {
    PathPropertyState PathTypeState = PathPropertyState::unknown;
    CraftingPathType PathType = CraftingPathType::print;
    PathPropertyState PenTypeState = PathPropertyState::unknown;
    std::optional<std::string> PenType;

    void SetPathType(const ICraftingDocumentPathElement& pathElement);
    // Only pen paths that name a pen count.
    void SetPenType(const ICraftingDocumentPathElement& pathElement);
};

} // namespace document
