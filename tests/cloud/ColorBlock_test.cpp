#include "cloud/hub/ColorBlock.h"

#include <gtest/gtest.h>

using cloud::ColorBlock;
using cloud::ColorBlockType;

TEST(ColorBlock, DesignAndBlockNumbersFromTheId) {
    struct Case { const char* id; const char* design; const char* block; };
    const Case cases[] = {
        {"12:3", "12", "3"},
        {"12:3:7", "12", "3"},
        {"12", "12", ""},
        {"", "", ""},
        {":5", "", "5"},
    };
    for (const Case& c : cases) {
        ColorBlock block;
        block.Id = c.id;
        EXPECT_EQ(block.DesignNumber(), c.design) << c.id;
        EXPECT_EQ(block.BlockNumber(), c.block) << c.id;
    }
}

TEST(ColorBlock, CuttingNeedleNumberDefaultsToOne) {
    struct Case { std::optional<std::string> text; std::int64_t needle; };
    const Case cases[] = {
        {std::nullopt, 1}, {"4", 4}, {"12", 12}, {"", 1}, {"x2", 1}, {"2x", 1}, {"-3", 1}, {"99999999999999999999", 1},
    };
    for (const Case& c : cases) {
        ColorBlock block;
        block.CuttingNeedleNumber = c.text;
        EXPECT_EQ(block.GetCuttingNeedleNumber(), c.needle) << c.text.value_or("<absent>");
    }
}

TEST(ColorBlock, ReadsTheServiceJsonAndComparesWithoutThreadColours) {
    const auto json = nlohmann::json::parse(R"({
        "index": 2, "id": "12:3", "baseBlock": true, "cuttingNeedleNumber": "5",
        "feltingColor": {"r": 1}, "feltingNeedleNumber": [1, 2], "hoopAttachmentNumber": null,
        "numStitches": 1500, "stopAfter": true,
        "threadColors": [{"id": 7, "threadColor": "#FF0000", "threadFraction": 60}],
        "threadManufacturer": "Maker", "threadName": "Red", "threadNickname": "R", "threadNumber": "1001",
        "type": 1, "unknownMember": "ignored"})");
    const auto block = *ColorBlock::FromJson(json);
    EXPECT_EQ(block.Index, 2);
    EXPECT_EQ(block.Id, "12:3");
    EXPECT_TRUE(block.BaseBlock);
    EXPECT_EQ(block.GetCuttingNeedleNumber(), 5);
    EXPECT_EQ(block.FeltingColor, nlohmann::json({{"r", 1}}));
    EXPECT_EQ(block.FeltingNeedleNumber, nlohmann::json({1, 2}));
    EXPECT_EQ(block.NumStitches, 1500);
    ASSERT_EQ(block.ThreadColors.size(), 1u);
    EXPECT_EQ(block.ThreadColors[0].threadColor, "#FF0000");
    EXPECT_EQ(block.ThreadColors[0].ThreadFraction, 60);
    EXPECT_EQ(block.Type, ColorBlockType::thread);

    ColorBlock other = block;
    other.ThreadColors.clear();
    other.FeltingColor = nullptr;
    EXPECT_TRUE(block.Equals(&other));
    EXPECT_FALSE(block.Equals(nullptr));
    other.NumStitches.reset();
    EXPECT_FALSE(block.Equals(&other));
    other = block;
    other.ThreadNickname = "r";
    EXPECT_NE(block, other);
}

TEST(ColorBlock, BadServiceValuesDoNotFailTheRead) {
    const auto block = *ColorBlock::FromJson(nlohmann::json::parse(R"({"id": "1:2", "cuttingNeedleNumber": 3, "type": 42})"));
    EXPECT_EQ(block.GetCuttingNeedleNumber(), 3);
    EXPECT_EQ(block.Type, ColorBlockType::cutting);
    EXPECT_FALSE(block.NumStitches.has_value());
}

TEST(ColorBlock, NumbersOfTheWrongKindOrOutOfRangeMakeTheBlockUnreadable) {
    const char* const cases[] = {
        R"({"index": 1e300})",
        R"({"index": -1e300})",
        R"({"index": 18446744073709551615})",
        R"({"index": 2.5})",
        R"({"index": "2"})",
        R"({"numStitches": 9.3e18})",
        R"({"numStitches": [1]})",
        R"({"threadColors": [{"id": 1e300}]})",
        R"({"threadColors": [{"threadFraction": -1e19}]})",
        R"({"threadColors": [{"threadFraction": true}]})",
        R"({"threadColors": {"id": 1}})",
        R"({"baseBlock": "yes"})",
        R"({"threadName": {"en": "Red"}})",
    };
    for (const char* json : cases)
        EXPECT_FALSE(ColorBlock::FromJson(nlohmann::json::parse(json))) << json;
    // Whole numbers written with a fraction, and the largest 64-bit values, still read.
    const auto block = ColorBlock::FromJson(nlohmann::json::parse(
        R"({"index": 9223372036854775807, "numStitches": 12.0, "threadColors": [{"id": -9223372036854775808}]})"));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Index, std::numeric_limits<qint64>::max());
    EXPECT_EQ(block->NumStitches, 12);
    EXPECT_EQ(block->ThreadColors.at(0).Id, std::numeric_limits<qint64>::min());
}
