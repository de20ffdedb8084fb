#include "document/CraftingDocumentRGB.h"

#include <cstdint>

namespace document {

namespace {

bool isNumberWhiteSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

} // namespace

std::optional<CraftingDocumentRGB> CraftingDocumentRGB::FromHexNumber(std::string_view digits) {
    while (!digits.empty() && isNumberWhiteSpace(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && isNumberWhiteSpace(digits.back())) digits.remove_suffix(1);
    if (digits.empty()) return std::nullopt;
    // A 32-bit hexadecimal number: more significant digits overflow and are refused.
    std::uint64_t value = 0;
    for (char ch : digits) {
        const int digit = hexDigit(ch);
        if (digit < 0) return std::nullopt;
        value = value * 16 + std::uint64_t(digit);
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return CraftingDocumentRGB{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

std::optional<CraftingDocumentRGB> CraftingDocumentRGB::FromHex(std::string_view x) {
    while (!x.empty() && x.front() == '#') x.remove_prefix(1);
    return FromHexNumber(x);
}

std::string CraftingDocumentRGB::Hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (std::uint8_t byte : {r, g, b}) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

} // namespace document
