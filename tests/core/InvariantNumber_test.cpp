#include "core/InvariantNumber.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace core;

TEST(InvariantNumber, FormatsShortestRoundTrip) {
    struct Case { float value; const char* text; };
    const Case cases[] = {
        {0.f, "0"}, {-0.f, "0"}, {1.f, "1"}, {0.5f, "0.5"}, {-12.25f, "-12.25"},
        {0.1f, "0.1"}, {1.f / 3.f, "0.33333334"}, {100000.f, "100000"}, {1e30f, "1e+30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFloat(c.value), c.text) << c.text;
        EXPECT_EQ(parseFloat(formatFloat(c.value)), c.value == 0 ? 0.f : c.value);
    }
}

TEST(InvariantNumber, ParsesTheInvariantGrammarOnly) {
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        {"1", 1}, {"-.5", -0.5}, {"+3", 3}, {"2.", 2}, {"1e-3", 0.001}, {"1E3", 1000},
        {"", {}}, {"-", {}}, {".", {}}, {"1,5", {}}, {"nan", {}}, {"inf", {}}, {"-inf", {}},
        {"0x10", {}}, {"1e", {}}, {" 1", {}}, {"1 ", {}}, {"1e999", {}}, {"++1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDouble(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(parseFloat("1e39"), std::nullopt); // beyond float range
}

TEST(InvariantNumber, IgnoresTheProcessLocale) {
    // Qt sets the C locale from the environment; a comma locale must not leak in.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(formatFloat(2.5f), "2.5");
    EXPECT_EQ(parseFloat("2.5"), 2.5f);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(InvariantNumber, Integers) {
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("1.0"), std::nullopt);
    EXPECT_EQ(parseInt("99999999999999999999"), std::nullopt);
    EXPECT_EQ(formatInt(-12), "-12");
}

namespace {

// What from_chars gives for text of the invariant grammar, as bits (so that
// -0 and 0 differ); none out of range.
template <typename T>
std::optional<std::uint64_t> fromCharsBits(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    T value{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if constexpr (sizeof(T) == 4) return std::bit_cast<std::uint32_t>(value);
    else return std::bit_cast<std::uint64_t>(value);
}

std::optional<std::uint64_t> bits(std::optional<float> value) {
    if (!value) return std::nullopt;
    return std::bit_cast<std::uint32_t>(*value);
}

std::optional<std::uint64_t> bits(std::optional<double> value) {
    if (!value) return std::nullopt;
    return std::bit_cast<std::uint64_t>(*value);
}

void expectFromCharsValue(const std::string& text) {
    EXPECT_EQ(bits(parseFloat(text)), fromCharsBits<float>(text)) << '"' << text << "\" as float";
    EXPECT_EQ(bits(parseDouble(text)), fromCharsBits<double>(text)) << '"' << text << "\" as double";
}

} // namespace

// Short decimals are worked out without from_chars; every value read is the
// one from_chars gives, to the bit.
TEST(InvariantNumber, ReadsTheValuesFromCharsGives) {
    const char* const tricky[] = {
        // Zeros and signs.
        "0", "-0", "+0", "-0.0", "-.0e5", "0e99999", "000.000",
        // Leading and trailing points, signs, exponents in both cases.
        ".5", "-.5", "+.25", "5.", "-5.e-1", "1e5", "1E+5", "-2.5E+3", "7e+0", "1.5e-3", "1e-00003",
        // Decimals with no exact binary value, near the limits of the short path.
        "0.1", "0.2", "0.3", "1.1", "3.14159", "-12.25", "9.999999", "0.30000001", "1.0000001", "1.00000005",
        "16777215", "16777216", "16777217", "1677721.7", "33554431", "0.000001", "0.0000000001", "1e-10",
        "1e-11", "1e10", "1e11", "9999999e10", "16777216e10", "16777216e-10", "16777217e-10",
        "9007199254740991", "9007199254740992", "9007199254740993", "1e22", "1e23", "0.1e23", "1e-22", "1e-23",
        // Long mantissas, and leading zeros that do not count.
        "1234567890123456789", "12345678901234567890123", "1.000000000000000000000000001",
        "000000000000000000000000001.5", "0.0000000000000000000000012345", "1e0000000000000000000000001",
        "2.00000011920928955078125", "2.0000001192092895507812500001",
        // The ends of the ranges.
        "3.4028234e38", "3.4028236e38", "1e39", "1.17549435e-38", "1.4e-45", "1e-46", "4.9e-324",
        "1.7976931348623157e308", "1.8e308", "2.2250738585072014e-308", "1e-400",
    };
    for (const char* text : tricky) expectFromCharsValue(text);

    // A sweep of mantissas below and above 2^24, split at every kind of point
    // and scaled by powers on both sides of the exact ones.
    std::uint32_t state = 7;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1664525u + 1013904223u;
        const std::string digits = std::to_string(state % 40000000u);
        for (const std::size_t point : {std::size_t(0), digits.size() / 2, digits.size()}) {
            const std::string decimal = digits.substr(0, point) + "." + digits.substr(point);
            for (const int exponent : {-25, -11, -10, -3, 0, 4, 10, 11, 23}) {
                const std::string text = (i % 2 ? "-" : "") + decimal + (exponent ? "e" + std::to_string(exponent) : "");
                expectFromCharsValue(text);
            }
        }
    }
}
