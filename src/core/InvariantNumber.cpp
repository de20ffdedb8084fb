#include "core/InvariantNumber.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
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

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Mantissas and powers of ten that T holds exactly: their product or
// quotient, one rounding, is the correctly rounded value, as from_chars gives.
template <typename T>
struct Exact;
template <>
struct Exact<float> {
    static constexpr std::uint64_t kMaxMantissa = std::uint64_t(1) << 24;
    static constexpr int kMaxPower = 10;
};
template <>
struct Exact<double> {
    static constexpr std::uint64_t kMaxMantissa = std::uint64_t(1) << 53;
    static constexpr int kMaxPower = 22;
};
static_assert(FLT_EVAL_METHOD == 0, "one rounding per operation");

template <typename T>
constexpr std::array<T, Exact<T>::kMaxPower + 1> kPowersOfTen = [] {
    std::array<T, Exact<T>::kMaxPower + 1> powers{};
    T power = 1;
    for (T& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The invariant grammar, stricter than from_chars (which accepts "inf"/"nan"
// and no leading '+'). A short decimal, the common case in files, is computed
// here; any other goes to from_chars.
template <typename T>
std::optional<T> parseReal(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* const number = p;
    std::uint64_t mantissa = 0;
    int significant = 0;
    int power = 0;
    bool digits = false;
    const auto take = [&](char ch) {
        digits = true;
        if (mantissa == 0 && ch == '0') return;
        // More digits than the mantissa holds: from_chars rounds them.
        if (significant < 19) mantissa = mantissa * 10 + std::uint64_t(ch - '0');
        ++significant;
    };
    for (; p != end && isDigit(*p); ++p) take(*p);
    if (p != end && *p == '.') {
        for (++p; p != end && isDigit(*p); ++p) {
            take(*p);
            --power;
        }
    }
    if (!digits) return std::nullopt;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !isDigit(*p)) return std::nullopt;
        int exponent = 0;
        for (; p != end && isDigit(*p); ++p)
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        power += negativeExponent ? -exponent : exponent;
    }
    if (p != end) return std::nullopt;
    if (significant <= 19 && mantissa <= Exact<T>::kMaxMantissa && power >= -Exact<T>::kMaxPower &&
        power <= Exact<T>::kMaxPower) {
        T value = T(mantissa);
        value = power < 0 ? value / kPowersOfTen<T>[std::size_t(-power)] : value * kPowersOfTen<T>[std::size_t(power)];
        return negative ? -value : value;
    }
    T value{};
    const char* const start = negative ? number - 1 : number;
    auto res = std::from_chars(start, end, value);
    if (res.ec != std::errc{} || res.ptr != end || !std::isfinite(value)) return std::nullopt;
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
