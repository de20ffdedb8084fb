#pragma once
// Reads a float from attribute text in the invariant culture: white space
// around it, a sign, a decimal point and an exponent are accepted; with
// allowThousands also "," group separators in the integer digits ("1,000.5").
#include <optional>
#include <string_view>

namespace document {

std::optional<float> ParseFloatText(std::string_view text, bool allowThousands);

} // namespace document
