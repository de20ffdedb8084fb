// Continue's text work on the send dialog: the two plots of a pass joined into
// one job, white space folded as the regular expression "(;)?\s+" → " " does,
// and the mats that take the margin adjustment.
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

using VM = editor::SendToCutterPopupPageViewModel;

namespace {

// The reference for the one-pass white-space rule.
std::string RegexCollapse(const std::string& text) {
    static const std::regex rule("(;)?\\s+");
    return std::regex_replace(text, rule, " ");
}

TEST(SendToCutterPlots, WhiteSpacePassMatchesTheRegularExpression) {
    std::mt19937 random(51);
    const char alphabet[] = {';', ' ', '\n', '\t', '\r', '\v', '\f', 'a', '1', ',', '@'};
    for (int i = 0; i < 500; ++i) {
        std::string text(std::size_t(random() % 40), ' ');
        for (auto& c : text) c = alphabet[random() % sizeof(alphabet)];
        ASSERT_EQ(VM::CollapseWhiteSpace(text), RegexCollapse(text)) << "text: " << text;
    }
}

TEST(SendToCutterPlots, JoiningThePlotsOfAPass) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* what;
        Text pen, tool, joined;
    };
    const Case cases[] = {
        {"pen and tool run as one job", ";IN;P;@;", ";IN;T;@;", ";IN;P;T;@;"},
        {"tool alone", std::nullopt, ";IN;T;@;", ";IN;T;@;"},
        {"empty pen plot gives the tool's", "", ";IN;T;@;", ";IN;T;@;"},
        {"pen alone", ";IN;P;@;", std::nullopt, ";IN;P;@;"},
        {"pen with an empty tool plot keeps its seam", ";IN;P;@;", "", ";IN;P;@;"},
        {"nothing to send", std::nullopt, std::nullopt, std::nullopt},
        {"both empty", "", "", std::nullopt},
        {"white space folded after the join", ";IN;P;\n@;", ";IN; T;@;", ";IN;P T;@;"},
    };
    for (const auto& c : cases) EXPECT_EQ(VM::JoinPlots(c.pen, c.tool), c.joined) << c.what;
}

TEST(SendToCutterPlots, MarginAdjustmentByMatKeyInAnyLanguage) {
    struct Case {
        const char* key;
        bool adjusted;
    };
    for (const Case c : {Case{"24-inch-by-12-inch-portrait", true}, Case{"24-inch-by-12-inch-landscape", true},
                         Case{"12-inch-by-12-inch", false}, Case{"24-inch-by-24", false}, Case{"", false}})
        EXPECT_EQ(VM::IsMatMarginAdjustmentRequired(QString::fromLatin1(c.key)), c.adjusted) << c.key;
    // The localised names alone decide nothing.
    EXPECT_FALSE(VM::IsMatMarginAdjustmentRequired(QStringLiteral("24\" x 12\" Portrait Mat")));
}

} // namespace
