// The application's JSON defaults: camel-cased names in the order given with
// nulls kept, tolerant reading, and the nesting limit.
#include "shell/json/JsonRules.h"

#include <gtest/gtest.h>

namespace JsonRules = shell::JsonRules;

namespace {

TEST(JsonRules, CamelCaseLowersOnlyALeadingCapital) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SenderId", "senderId"}, {"parent-folder", "parent-folder"}, {"sequence-number", "sequence-number"},
        {"URL", "uRL"},           {"x", "x"},                         {"", ""},
        {"Ébauche", "Ébauche"}, // only ASCII capitals change
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(JsonRules::CamelCase(name), expected) << name;
}

TEST(JsonRules, WritesCompactInOrderWithNullsAndCamelCasedKeysAtEveryLevel) {
    nlohmann::ordered_json record;
    record["Zeta"] = 1;
    record["Alpha"] = nullptr;
    record["Items"] = nlohmann::ordered_json::array({{{"Key", "hoop-id"}}, 2});
    record["Map"] = {{"parent-folder", "Zoë \"q\""}, {"Inner", {{"Deep", true}}}};
    EXPECT_EQ(JsonRules::Write(record), R"({"zeta":1,"alpha":null,"items":[{"key":"hoop-id"},2],)"
                                        R"("map":{"parent-folder":"Zoë \"q\"","inner":{"deep":true}}})");
    // Broken UTF-8 in a text does not fail the write.
    EXPECT_EQ(JsonRules::Write(nlohmann::ordered_json{{"Name", std::string("a\xff")}}), "{\"name\":\"a\xEF\xBF\xBD\"}");
}

TEST(JsonRules, RefusesNestingDeeperThanTheLimit) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(std::size_t(depth), open) + std::string(std::size_t(depth), close);
    };
    EXPECT_TRUE(JsonRules::Parse(nested(JsonRules::MaxDepth, '[', ']')));
    QString error;
    EXPECT_FALSE(JsonRules::Parse(nested(JsonRules::MaxDepth + 1, '[', ']'), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("1024")));

    std::string objects;
    for (int i = 0; i < JsonRules::MaxDepth + 1; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(std::size_t(JsonRules::MaxDepth + 1), '}');
    EXPECT_FALSE(JsonRules::Parse(objects));
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(JsonRules::Parse("[\"" + nested(2000, '[', '{') + "\\\"[\"]"));
    EXPECT_EQ(JsonRules::NestingDepth(R"({"a":[1,{"b":"]]]"}],"c":{}})"), 3);

    EXPECT_FALSE(JsonRules::Parse(std::string_view("{\"a\":"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(JsonRules, ReadsNamesWithoutRegardToCaseAndTextFromNumbersAndBooleans) {
    const auto json = JsonRules::Parse(QByteArray(R"({"session_token":"t","EXPIRES_AFTER_IN_SECONDS":2592000,)"
                                                  R"("flag":true,"id":-7,"big":18446744073709551615,"f":1.5,)"
                                                  R"("none":null,"list":[1],"Name":"upper","name":"lower"})"));
    ASSERT_TRUE(json);
    struct Case {
        const char* name;
        std::optional<QString> text;
        std::optional<qint64> integer;
    };
    const std::vector<Case> cases = {
        {"Session_Token", QStringLiteral("t"), std::nullopt},
        {"expires_after_in_seconds", QStringLiteral("2592000"), 2592000},
        {"FLAG", QStringLiteral("true"), std::nullopt},
        {"id", QStringLiteral("-7"), -7},
        {"big", QStringLiteral("18446744073709551615"), std::nullopt},
        {"f", QStringLiteral("1.5"), std::nullopt},
        {"none", std::nullopt, std::nullopt},
        {"list", std::nullopt, std::nullopt},
        {"missing", std::nullopt, std::nullopt},
        {"name", QStringLiteral("lower"), std::nullopt}, // an exact match first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonRules::Text(*json, c.name), c.text) << c.name;
        EXPECT_EQ(JsonRules::Integer(*json, c.name), c.integer) << c.name;
    }
    EXPECT_EQ(JsonRules::Boolean(*json, "Flag"), true);
    EXPECT_EQ(JsonRules::Boolean(*json, "id"), std::nullopt);
    EXPECT_EQ(JsonRules::Member(nlohmann::json::array(), "a"), nullptr);
}

} // namespace
