#pragma once
// Which paths of a document belong to one plot pass; empty fields accept all.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cutter {

struct CraftingParameters {
    std::optional<document::CraftingDocumentRGB> MaterialColor;
    std::optional<std::vector<document::CraftingPathType>> PathTypes;
    // For pen paths only.
    std::optional<std::string> PenType;
    std::optional<document::CraftingDocumentRGB> StrokeColor;

    bool HasAcceptedPathType(document::CraftingPathType pathType) const;
    // True only when the filter names pen paths and the path is one.
    bool IsPenPathType(document::CraftingPathType pathType) const;
    bool PenPathIsType(const std::optional<std::string>& penType) const;
    bool PenPathIsColor(const std::optional<document::CraftingDocumentRGB>& strokeColor) const;
};

} // namespace cutter
