#include "document/lettering/LetteringProperties.h"

#include "core/InvariantNumber.h"

#include <algorithm>
#include <limits>

namespace document {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

std::string LetteringProperties::GetAlignment() const {
    switch (Alignment) {
    case LetteringAlignment::center:
        return "center";
    case LetteringAlignment::right:
        return "right";
    default:
        return "left";
    }
}

std::string LetteringProperties::SizeText() const {
    std::string text = SizeInMm.toString();
    const size_t point = text.find('.');
    const int fraction = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (SizeInMm.scale() > fraction) {
        if (point == std::string::npos) text += '.';
        text.append(static_cast<size_t>(SizeInMm.scale() - fraction), '0');
    }
    return text;
}

void LetteringProperties::SetLettersSize(std::optional<std::string_view> text) {
    const bool digitsAndPoint =
        text && !text->empty() && std::all_of(text->begin(), text->end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    const std::optional<core::Decimal> size = digitsAndPoint ? core::Decimal::parse(*text) : std::nullopt;
    SizeInMm = size.value_or(core::Decimal(21));
}

void LetteringProperties::SetLettersGap(std::optional<std::string_view> text) {
    const std::optional<long long> gap = text ? core::parseInt(trimmed(*text)) : std::nullopt;
    const bool fits = gap && *gap >= std::numeric_limits<std::int32_t>::min() && *gap <= std::numeric_limits<std::int32_t>::max();
    Gap = fits ? static_cast<std::int32_t>(*gap) : 0;
}

void LetteringProperties::SetLineHeight(std::optional<std::string_view> text) {
    // Single precision widened, the fallback too: 1.2 exactly would be
    // written as "1.2", which reads back as 1.2000000476837158.
    const std::optional<float> value = text ? core::parseFloat(trimmed(*text)) : std::nullopt;
    LineHeight = static_cast<double>(value.value_or(1.2f));
}

void LetteringProperties::SetAlignment(std::optional<std::string_view> text) {
    if (text == "center")
        Alignment = LetteringAlignment::center;
    else if (text == "right")
        Alignment = LetteringAlignment::right;
    else
        Alignment = LetteringAlignment::left;
}

} // namespace document
