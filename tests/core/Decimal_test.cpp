#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using core::Decimal;
using core::DecimalRounding;

TEST(Decimal, FromFloatKeepsSevenSignificantDigits) {
    EXPECT_EQ(Decimal::fromFloat(0.1f).toString(), "0.1");
    EXPECT_EQ(Decimal::fromFloat(123.456f).toString(), "123.456");
    EXPECT_EQ(Decimal::fromFloat(1.0f / 3.0f).toString(), "0.3333333");
    EXPECT_EQ(Decimal::fromFloat(-2.5e-3f).toString(), "-0.0025");
    EXPECT_EQ(Decimal::fromFloat(12345678.f).toString(), "12345680");
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
}

TEST(Decimal, RoundsUpToTenths) {
    // Content size rounding: x * 10, ceiling, / 10.
    auto up = [](float v) { return Decimal::divide((Decimal::fromFloat(v) * 10).ceiling(), 10)->toString(); };
    EXPECT_EQ(up(12.01f), "12.1");
    EXPECT_EQ(up(12.1f), "12.1"); // 12.1f is 12.1000003...; 7 digits make it exact
    EXPECT_EQ(up(0.f), "0");
    EXPECT_EQ(up(-1.25f), "-1.2");
}

TEST(Decimal, RoundingModes) {
    struct Case { const char* value; int decimals; DecimalRounding mode; const char* expected; };
    const Case cases[] = {
        {"2.5", 0, DecimalRounding::ToEven, "2"},        {"3.5", 0, DecimalRounding::ToEven, "4"},
        {"-2.5", 0, DecimalRounding::ToEven, "-2"},      {"2.5", 0, DecimalRounding::AwayFromZero, "3"},
        {"-2.5", 0, DecimalRounding::AwayFromZero, "-3"}, {"-2.1", 0, DecimalRounding::Up, "-2"},
        {"-2.1", 0, DecimalRounding::Down, "-3"},        {"2.9", 0, DecimalRounding::TowardZero, "2"},
        {"1.25", 1, DecimalRounding::ToEven, "1.2"},     {"1.35", 1, DecimalRounding::ToEven, "1.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::parse(c.value)->round(c.decimals, c.mode).toString(), c.expected) << c.value;
}

TEST(Decimal, ArithmeticIsExact) {
    const Decimal a = *Decimal::parse("0.1"), b = *Decimal::parse("0.2");
    EXPECT_EQ((a + b).toString(), "0.3");
    EXPECT_EQ(a + b, *Decimal::parse("0.30"));
    EXPECT_EQ((b - a - a).toString(), "0");
    EXPECT_EQ((a * b).toString(), "0.02");
    EXPECT_EQ(Decimal::divide(1, 3)->toString(), "0.3333333333333333333333333333");
    EXPECT_EQ(Decimal::divide(1, 0), std::nullopt);
    EXPECT_LT(a, b);
    EXPECT_EQ(Decimal::parse("1e5"), std::nullopt);
    EXPECT_EQ(Decimal::parse("."), std::nullopt);
    EXPECT_DOUBLE_EQ(Decimal::parse("-12.75")->toDouble(), -12.75);
    EXPECT_EQ(Decimal::parse("-12.75")->toInt64(), -12);
}

// The range is that of a 96-bit mantissa; beyond it nothing wraps or rounds silently.
TEST(Decimal, RefusesValuesBeyondItsRange) {
    const Decimal max = *Decimal::parse("79228162514264337593543950335");
    EXPECT_EQ(max.toString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal::parse("79228162514264337593543950336"), std::nullopt);
    EXPECT_EQ(Decimal::parse("-79228162514264337593543950336"), std::nullopt);
    // Within range a result keeps as many digits as fit, rounded to even.
    EXPECT_EQ((max * *Decimal::parse("0.5")).toString(), "39614081257132168796771975168");
    EXPECT_EQ((*Decimal::parse("0.0000000000000000000000000001") * *Decimal::parse("0.1")).toString(), "0");
    EXPECT_EQ((max - max).toString(), "0");
    const std::function<Decimal()> overflows[] = {
        [&] { return max + 1; },
        [&] { return -max - 1; },
        [&] { return max * 2; },
        [&] { return max * max; },
        [&] { return Decimal::fromFloat(3.4e38f); },
        [&] { return Decimal::fromDouble(1e300); },
        [&] { return Decimal::fromFloat(3e37f) * 10; },
        [&] { return *Decimal::divide(max, *Decimal::parse("0.1")); },
    };
    for (const auto& overflow : overflows) EXPECT_THROW(overflow(), std::overflow_error);
}
