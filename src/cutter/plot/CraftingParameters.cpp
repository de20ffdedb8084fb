#include "cutter/plot/CraftingParameters.h"

#include <algorithm>

namespace cutter {

using document::CraftingPathType;

bool CraftingParameters::HasAcceptedPathType(CraftingPathType pathType) const {
    return !PathTypes || std::ranges::find(*PathTypes, pathType) != PathTypes->end();
}

bool CraftingParameters::IsPenPathType(CraftingPathType pathType) const {
    return PathTypes && pathType == CraftingPathType::pen &&
           std::ranges::find(*PathTypes, CraftingPathType::pen) != PathTypes->end();
}

bool CraftingParameters::PenPathIsType(const std::optional<std::string>& penType) const {
    if (!PenType || PenType->empty()) return true;
    return penType && *penType == *PenType;
}

bool CraftingParameters::PenPathIsColor(const std::optional<document::CraftingDocumentRGB>& strokeColor) const {
    if (!StrokeColor) return true;
    return strokeColor && *strokeColor == *StrokeColor;
}

} // namespace cutter
