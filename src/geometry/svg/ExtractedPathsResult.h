#pragma once
// The outcome of turning embedded SVG images into path elements.
#include "document/CraftingDocumentRGB.h"
#include "document/ICraftingDocumentElement.h"
#include "document/RootElement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace geometry {

enum class ExtractPathsStatus : std::int32_t { ok = 0, failed_no_valid_paths_found = 1 };

class ExtractedPathsResult {
public:
    ExtractPathsStatus Status = ExtractPathsStatus::failed_no_valid_paths_found;
    // The selected images the new paths replace; they live in Tree.
    std::vector<document::ICraftingDocumentElement*> ElementsToBeRemoved;
    // The new path elements, not placed in any tree, in creation order.
    std::vector<std::unique_ptr<document::ICraftingDocumentElement>> NewPaths;
    // Stroke colour and width of each new path, at the same index.
    std::vector<std::pair<std::optional<document::CraftingDocumentRGB>, std::optional<float>>> PathStrokes;
    // The tree the images were found in, kept alive with the result.
    std::shared_ptr<document::RootElement> Tree;

    static ExtractedPathsResult FromStatus(ExtractPathsStatus status) {
        ExtractedPathsResult result;
        result.Status = status;
        return result;
    }
};

} // namespace geometry
