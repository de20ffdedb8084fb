#include "usbbridge/RequestPairs.h"

#include <cstdint>
#include <limits>

namespace usbbridge {

const std::string* FindPair(const Pairs& pairs, std::string_view key) {
    for (const auto& pair : pairs) {
        if (pair.first == key)
            return &pair.second;
    }
    return nullptr;
}

std::optional<int> ParseLeadingInt32(std::string_view text) {
    std::size_t pos = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
        value = value * 10 + (text[pos] - '0');
        if (value > limit)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

} // namespace usbbridge
