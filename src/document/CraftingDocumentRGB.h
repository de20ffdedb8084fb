#pragma once
// A colour of three bytes; written "#rrggbb" in lower case.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace document {

struct CraftingDocumentRGB {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // Every leading "#" removed, the rest read as one hexadecimal number
    // (surrounding white space allowed, no sign): red bits 16-23, green 8-15,
    // blue 0-7. None for text that is not hexadecimal.
    static std::optional<CraftingDocumentRGB> FromHex(std::string_view x);
    // The hexadecimal number alone (white space allowed around it), as above.
    static std::optional<CraftingDocumentRGB> FromHexNumber(std::string_view digits);
    std::string Hex() const;

    friend bool operator==(const CraftingDocumentRGB&, const CraftingDocumentRGB&) = default;
};

// The colour of the mat's material where nothing else is said.
inline constexpr CraftingDocumentRGB kWhiteRgb{255, 255, 255};

} // namespace document

template <>
struct std::hash<document::CraftingDocumentRGB> {
    std::size_t operator()(const document::CraftingDocumentRGB& c) const noexcept {
        return (std::size_t(c.r) << 16) | (std::size_t(c.g) << 8) | std::size_t(c.b);
    }
};
