#pragma once
// Font and layout settings of a lettering. Each element holds its own copy.
#include "core/Decimal.h"
#include "document/lettering/LetteringAlignment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace document {

class LetteringProperties {
public:
    std::optional<std::string> FontFamilyKey;
    std::optional<std::string> FontStyleKey;
    // Em height in millimetres; exact, so "12.50" stays "12.50".
    core::Decimal SizeInMm;
    // Extra space after every glyph, in 1/512 em.
    std::int32_t Gap = 0;
    // Factor on the font's own line spacing.
    double LineHeight = 0;
    LetteringAlignment Alignment = LetteringAlignment::left;

    LetteringProperties Clone() const { return *this; }
    // "left", "center" or "right"; "left" for a value outside the enumeration.
    std::string GetAlignment() const;
    // The size with the digits it was read or given with ("12.50").
    std::string SizeText() const;

    // Attribute readers of the file format, each with its fallback.
    // Digits and one decimal point only; otherwise 21.
    void SetLettersSize(std::optional<std::string_view> text);
    // Integer with surrounding white space and a sign; otherwise 0.
    void SetLettersGap(std::optional<std::string_view> text);
    // A single-precision number widened to double; otherwise exactly 1.2.
    void SetLineHeight(std::optional<std::string_view> text);
    // Exactly "left", "center" or "right"; anything else is left.
    void SetAlignment(std::optional<std::string_view> text);
};

} // namespace document
