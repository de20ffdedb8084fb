#include "core/InvariantNumber.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>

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
