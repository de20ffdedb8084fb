#pragma once
// Exact decimal arithmetic for values that must round like decimal numbers
// (sizes rounded to 0.1 mm, lettering sizes in points). An integer mantissa
// of at most 96 bits with a power-of-ten scale (0..28): magnitudes up to
// 79228162514264337593543950335. A result beyond that range throws
// std::overflow_error; `parse` answers none instead.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class DecimalRounding { ToEven, AwayFromZero, TowardZero, Up /*ceiling*/, Down /*floor*/ };

class Decimal {
public:
    constexpr Decimal() = default;
    Decimal(long long value) : m_mantissa(value) {} // NOLINT: implicit from integers is natural

    // A float carries 7 significant decimal digits, a double 15: converting keeps
    // exactly those, so 0.1f becomes 0.1 and not 0.100000001490116...
    static Decimal fromFloat(float value);
    static Decimal fromDouble(double value);
    // Invariant text: optional sign, digits, optional "." and digits; no exponent.
    static std::optional<Decimal> parse(std::string_view text);

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Quotient to at most 28 decimal places; division by zero gives nullopt.
    static std::optional<Decimal> divide(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

    Decimal round(int decimals, DecimalRounding mode = DecimalRounding::ToEven) const;
    Decimal ceiling() const { return round(0, DecimalRounding::Up); }
    Decimal floor() const { return round(0, DecimalRounding::Down); }
    Decimal truncate() const { return round(0, DecimalRounding::TowardZero); }

    // Without trailing zeros in the fraction ("1.5", "2", "-0.25").
    std::string toString() const;
    double toDouble() const;
    float toFloat() const { return static_cast<float>(toDouble()); }
    // Integer part toward zero, clamped to the 64-bit range.
    long long toInt64() const;
    int scale() const { return m_scale; }

private:
    Decimal(__int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    static Decimal fromSignificant(double value, int digits);
    static Decimal fitted(__int128 mantissa, int scale);
    Decimal normalized() const;

    __int128 m_mantissa = 0;
    int m_scale = 0;
};

} // namespace core
