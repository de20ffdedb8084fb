#include "cutter/plot/PltGenerator.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

using cutter::PltGenerator;

namespace {

// The rule as first stated: the pattern replaced at most 1000 times per pass,
// passes repeated until nothing changes. Only for short texts: the regular
// expression engine recurses per character of a long list.
std::string mergeByPattern(std::string text) {
    static const std::regex pattern(R"((PD[\-0-9]+[,\-0-9]+);PD([\-0-9]*,[\-0-9]*))");
    for (;;) {
        std::string out;
        auto from = text.cbegin();
        int replacements = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end && replacements < 1000;
             ++it, ++replacements) {
            out.append(from, (*it)[0].first);
            out += (*it)[1].str() + "," + (*it)[2].str();
            from = (*it)[0].second;
        }
        out.append(from, text.cend());
        if (out == text) return text;
        text = std::move(out);
    }
}

TEST(PltPenDownMerge, SameTextAsThePatternRule) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"PD1,1;PD2,2;PD3,3;", "PD1,1,2,2,3,3;"},
        {";IN;PU400,3200;PD400,3200;PD1200,3200;", ";IN;PU400,3200;PD400,3200,1200,3200;"},
        {";IN;PU0,0;PD0,0;PD-5,7;PU1,1;PD1,1;PD-2,-3;PD4,4;", ";IN;PU0,0;PD0,0,-5,7;PU1,1;PD1,1,-2,-3,4,4;"},
        {";IN;U0,0;D0,100;PU1,2;PD1,2;", ";IN;U0,0;D0,100;PU1,2;PD1,2;"},
        {";IN;U0,0;D0,100;PD1,2;PD3,4", ";IN;U0,0;D0,100;PD1,2,3,4"},
        {";IN;", ";IN;"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PltGenerator::MergePenDownCommands(c.text), c.expected) << c.text;
        EXPECT_EQ(mergeByPattern(c.text), c.expected) << c.text;
    }
}

TEST(PltPenDownMerge, RandomTextsOfTheGeneratorsShape) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(-5000, 5000);
    std::uniform_int_distribution<int> word(0, 3);
    for (int round = 0; round < 50; ++round) {
        std::string text = round % 2 ? ";IN;U0,0;D0,100;" : ";IN;";
        for (int k = 0; k < 60; ++k) {
            text += word(random) == 0 ? "PU" : "PD";
            text += std::to_string(coordinate(random)) + "," + std::to_string(coordinate(random)) + ";";
        }
        EXPECT_EQ(PltGenerator::MergePenDownCommands(text), mergeByPattern(text)) << text;
    }
}

TEST(PltPenDownMerge, LongRunsBecomeOneCommand) {
    // Beyond the 1000 replacements of one pattern pass.
    std::string text = ";IN;PU0,0;";
    std::string expected = ";IN;PU0,0;PD";
    for (int k = 0; k < 5000; ++k) {
        text += "PD" + std::to_string(k) + "," + std::to_string(-k) + ";";
        expected += (k ? "," : "") + std::to_string(k) + "," + std::to_string(-k);
    }
    EXPECT_EQ(PltGenerator::MergePenDownCommands(text), expected + ";");
}

} // namespace
