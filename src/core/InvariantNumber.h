#pragma once
// The one formatter and parser for numbers in files and protocol text:
// invariant culture ("." decimal point, no grouping), never the user's locale.
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Shortest text that reads back to the same value; no trailing zeros, no exponent
// for values of ordinary size ("1", "0.5", "-12.25", "1e+30" only when huge/tiny).
std::string formatFloat(float value);
std::string formatDouble(double value);
std::string formatInt(long long value);

// Accepts optional sign, digits, optional fraction, optional exponent
// ("-.5", "+3", "1e-3", "2.")); refuses empty text, "nan", "inf", hex, trailing junk
// and values out of range.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
std::optional<long long> parseInt(std::string_view text);

} // namespace core
