#pragma once
// What the selected letterings have in common; a member is absent when no
// lettering is selected or the selected ones differ in it.
#include "core/Decimal.h"
#include "document/lettering/LetteringAlignment.h"

#include <cstdint>
#include <optional>
#include <string>

namespace document {

struct SelectedLetteringProperties {
    // Only when exactly one lettering is selected.
    std::optional<std::string> Text;
    std::optional<std::string> FontFamilyKey;
    std::optional<std::string> FontStyleKey;
    std::optional<core::Decimal> SizeInMm;
    std::optional<std::int32_t> Gap;
    std::optional<double> LineHeight;
    std::optional<LetteringAlignment> Alignment;
};

} // namespace document
