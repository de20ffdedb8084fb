#include "core/Decimal.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace core {
namespace {

constexpr int kMaxScale = 28;
// A 96-bit mantissa: sums and products of two stay far inside 128 bits.
constexpr __int128 kMaxMantissa = (static_cast<__int128>(1) << 96) - 1;

__int128 magnitude(__int128 m) { return m < 0 ? -m : m; }

[[noreturn]] void raiseOverflow() { throw std::overflow_error("Decimal value out of range"); }

__int128 pow10(int n) {
    __int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Brings both operands to the same scale, lowering the larger scale only when the
// smaller operand would overflow on the way up.
void align(__int128& a, int& sa, __int128& b, int& sb) {
    constexpr __int128 limit = static_cast<__int128>(1) << 120;
    while (sa < sb) {
        if (a > limit / 10 || a < -limit / 10) { b /= 10; --sb; }
        else { a *= 10; ++sa; }
    }
    while (sb < sa) {
        if (b > limit / 10 || b < -limit / 10) { a /= 10; --sa; }
        else { b *= 10; ++sb; }
    }
}

__int128 divideRounded(__int128 value, __int128 divisor, DecimalRounding mode) {
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    if (r == 0) return q;
    const bool negative = value < 0;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    switch (mode) {
    case DecimalRounding::TowardZero: return q;
    case DecimalRounding::Up: return negative ? q : q + 1;
    case DecimalRounding::Down: return negative ? q - 1 : q;
    case DecimalRounding::AwayFromZero:
        if (twice >= divisor) return negative ? q - 1 : q + 1;
        return q;
    case DecimalRounding::ToEven:
        if (twice > divisor || (twice == divisor && (q % 2 != 0))) return negative ? q - 1 : q + 1;
        return q;
    }
    return q;
}

} // namespace

// Lowers the scale (rounding to even) until the value fits; a value that does
// not fit even as an integer is refused rather than wrapped.
Decimal Decimal::fitted(__int128 mantissa, int scale) {
    while (scale > kMaxScale || (scale > 0 && magnitude(mantissa) > kMaxMantissa)) {
        mantissa = divideRounded(mantissa, 10, DecimalRounding::ToEven);
        --scale;
    }
    if (magnitude(mantissa) > kMaxMantissa) raiseOverflow();
    return Decimal(mantissa, scale);
}

Decimal Decimal::fromSignificant(double value, int digits) {
    if (!std::isfinite(value) || value == 0) return {};
    char buf[64];
    // to_chars ignores the process locale (Qt sets it from the environment).
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, digits - 1);
    *res.ptr = '\0';
    const char* p = buf;
    bool negative = false;
    if (*p == '-') { negative = true; ++p; }
    __int128 mantissa = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '.') { afterPoint = true; continue; }
        mantissa = mantissa * 10 + (*p - '0');
        if (afterPoint) ++fractionDigits;
    }
    int exponent = 0;
    if (*p == 'e') {
        const char* e = p + 1;
        if (*e == '+') ++e;
        std::from_chars(e, res.ptr, exponent);
    }
    int scale = fractionDigits - exponent;
    for (; scale < 0; ++scale) {
        if (mantissa > kMaxMantissa / 10) raiseOverflow();
        mantissa *= 10;
    }
    return fitted(negative ? -mantissa : mantissa, scale).normalized();
}

Decimal Decimal::fromFloat(float value) { return fromSignificant(value, 7); }
Decimal Decimal::fromDouble(double value) { return fromSignificant(value, 15); }

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    __int128 mantissa = 0;
    int scale = 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) { point = true; continue; }
        if (c < '0' || c > '9') return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        if (mantissa > kMaxMantissa) return std::nullopt;
        digits = true;
        if (point) ++scale;
    }
    if (!digits || scale > kMaxScale) return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, scale);
}

Decimal Decimal::operator-() const { return Decimal(-m_mantissa, m_scale); }

Decimal operator+(const Decimal& a, const Decimal& b) {
    __int128 x = a.m_mantissa, y = b.m_mantissa;
    int sx = a.m_scale, sy = b.m_scale;
    align(x, sx, y, sy);
    return Decimal::fitted(x + y, sx);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal x = a.normalized(), y = b.normalized();
    __int128 m = 0;
    // Digits far below the result's last place are dropped until the product fits in 128 bits.
    while (__builtin_mul_overflow(x.m_mantissa, y.m_mantissa, &m)) {
        Decimal& finer = x.m_scale >= y.m_scale ? x : y;
        if (finer.m_scale == 0) raiseOverflow();
        finer = Decimal(divideRounded(finer.m_mantissa, 10, DecimalRounding::ToEven), finer.m_scale - 1);
    }
    return Decimal::fitted(m, x.m_scale + y.m_scale).normalized();
}

std::optional<Decimal> Decimal::divide(const Decimal& a, const Decimal& b) {
    if (b.m_mantissa == 0) return std::nullopt;
    Decimal x = a.normalized(), y = b.normalized();
    // Scale the numerator up as far as it safely goes, then divide once.
    __int128 num = x.m_mantissa;
    int scale = x.m_scale - y.m_scale;
    constexpr __int128 limit = static_cast<__int128>(1) << 120;
    while (scale < kMaxScale && num < limit / 10 && num > -limit / 10) { num *= 10; ++scale; }
    __int128 q = divideRounded(num, y.m_mantissa, DecimalRounding::ToEven);
    for (; scale < 0; ++scale) {
        if (magnitude(q) > kMaxMantissa / 10) raiseOverflow();
        q *= 10;
    }
    return fitted(q, scale).normalized();
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    __int128 x = a.m_mantissa, y = b.m_mantissa;
    int sx = a.m_scale, sy = b.m_scale;
    align(x, sx, y, sy);
    return x < y ? std::strong_ordering::less : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

Decimal Decimal::round(int decimals, DecimalRounding mode) const {
    if (decimals < 0) decimals = 0;
    if (m_scale <= decimals) return *this;
    const __int128 m = divideRounded(m_mantissa, pow10(m_scale - decimals), mode);
    return Decimal(m, decimals);
}

Decimal Decimal::normalized() const {
    __int128 m = m_mantissa;
    int s = m_scale;
    while (s > 0 && m % 10 == 0) { m /= 10; --s; }
    return Decimal(m, m == 0 ? 0 : s);
}

std::string Decimal::toString() const {
    const Decimal n = normalized();
    __int128 m = n.m_mantissa;
    const bool negative = m < 0;
    if (negative) m = -m;
    std::string digits;
    do { digits.insert(digits.begin(), char('0' + int(m % 10))); m /= 10; } while (m != 0);
    if (n.m_scale > 0) {
        if (static_cast<int>(digits.size()) <= n.m_scale)
            digits.insert(0, std::string(n.m_scale - digits.size() + 1, '0'));
        digits.insert(digits.size() - n.m_scale, ".");
    }
    return negative ? "-" + digits : digits;
}

double Decimal::toDouble() const {
    // Through text: the correctly rounded double of the exact decimal value.
    const std::string text = toString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

long long Decimal::toInt64() const {
    __int128 m = truncate().m_mantissa;
    constexpr __int128 hi = static_cast<__int128>(9223372036854775807LL);
    if (m > hi) return 9223372036854775807LL;
    if (m < -hi - 1) return -9223372036854775807LL - 1;
    return static_cast<long long>(m);
}

} // namespace core
