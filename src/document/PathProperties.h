#pragma once
// A snapshot of the path properties that commands apply to other elements.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"

#include <optional>
#include <string>

namespace document {

class ICraftingDocumentPathElement;

class PathProperties {
public:
    CraftingPathType PathType = CraftingPathType::cut;
    std::optional<std::string> PenType;
    document::FillRule FillRule = document::FillRule::nonzero;
    std::optional<CraftingDocumentRGB> Fill;
    std::optional<CraftingDocumentRGB> Stroke;
    std::optional<float> StrokeWidth;
    std::optional<float> StrokeCutLength;
    std::optional<float> StrokeGapLength;
    std::optional<float> StrokeOpacity;
    std::optional<CraftingGuideColor> GuideColor;

    // Reads every field above from a path-like element.
    void SetPathProperties(const ICraftingDocumentPathElement& pathElement);
};

} // namespace document
