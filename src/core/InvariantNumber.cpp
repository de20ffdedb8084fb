#include "core/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace core {
namespace {

template <typename T>
std::string formatReal(T value) {
    if (value == 0) return "0"; // also folds -0 to "0"
    char buf[64];
    // Plain notation reads best in files; fall back to scientific for extremes.
    const T magnitude = std::fabs(value);
    const auto fmt = (magnitude >= T(1e-5) && magnitude < T(1e15)) ? std::chars_format::fixed
                                                                   : std::chars_format::general;
    auto res = std::to_chars(buf, buf + sizeof buf, value, fmt);
    if (res.ec != std::errc{}) res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// from_chars accepts "inf"/"nan" and no leading '+'; the invariant grammar is stricter.
bool isPlainNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; digits = true; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool expDigits = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; expDigits = true; }
        if (!expDigits) return false;
    }
    return i == text.size();
}

template <typename T>
std::optional<T> parseReal(std::string_view text) {
    if (!isPlainNumber(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string formatFloat(float value) { return formatReal(value); }
std::string formatDouble(double value) { return formatReal(value); }
std::string formatInt(long long value) { return std::to_string(value); }

std::optional<float> parseFloat(std::string_view text) { return parseReal<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseReal<double>(text); }

std::optional<long long> parseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace core
