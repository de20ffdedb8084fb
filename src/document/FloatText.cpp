#include "document/FloatText.h"

#include "core/InvariantNumber.h"

#include <string>

namespace document {

namespace {

bool isNumberWhiteSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Drops group separators that follow a digit of the integer part; a separator
// before any digit, or after the decimal point or exponent, stays and fails.
std::string withoutGroupSeparators(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool seenDigit = false;
    bool inInteger = true;
    for (char ch : text) {
        if (ch == ',' && seenDigit && inInteger) continue;
        if (isDigit(ch)) seenDigit = true;
        if (ch == '.' || ch == 'e' || ch == 'E') inInteger = false;
        result += ch;
    }
    return result;
}

} // namespace

std::optional<float> ParseFloatText(std::string_view text, bool allowThousands) {
    while (!text.empty() && isNumberWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isNumberWhiteSpace(text.back())) text.remove_suffix(1);
    if (!allowThousands || text.find(',') == std::string_view::npos) return core::parseFloat(text);
    return core::parseFloat(withoutGroupSeparators(text));
}

} // namespace document
