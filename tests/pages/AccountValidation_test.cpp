// The registration form's plain rules: the mail-address parser on its own,
// the e-mail pattern and the password rule.
#include "pages/account/AccountValidation.h"
#include "pages/account/MailAddressParser.h"

#include <gtest/gtest.h>

namespace {

using namespace pages;

TEST(MailAddressParser, TakesAddrSpecsOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"ada@example.test", true},
        {"a.b-c_d+e@sub.example.test", true},
        {"!#$%&'*+/=?^_`{|}~-@example.test", true},
        {"\"quoted local\"@example.test", true},
        {"\"with \\\" escaped\"@example.test", true},
        {"\"a@b\"@example.test", true},
        {"ada@[192.0.2.1]", true},
        {"zoë@example.test", true},
        {"ada@localhost", true},
        {"", false},
        {"@example.test", false},
        {"ada@", false},
        {"ada", false},
        {".ada@example.test", false},
        {"ada.@example.test", false},
        {"a..da@example.test", false},
        {"ada@example..test", false},
        {"ada@.example.test", false},
        {"ada lovelace@example.test", false},
        {"Ada <ada@example.test>", false},
        {"\"unclosed@example.test", false},
        {"\"bad \\", false},
        {"ada@[192.0.2.1", false},
        {"ada@[a[b]", false},
        {"ada(comment)@example.test", false},
        {"ada@exa mple.test", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(MailAddressParser::IsAddrSpec(QString::fromUtf8(text)), valid) << text;
}

TEST(AccountValidation, EmailPatternThenParserAndPasswordRule) {
    const std::tuple<const char*, bool, bool> emails[] = {
        // text, pattern, both
        {"ada@example.test", true, true},
        {"ada_l@example.test", true, true},
        {"ada@ex_ample.test", false, false},
        {"ada+x@example.test", false, false},
        {"ada@example.t", false, false},
        {"ada@example.c0m", false, false},
        {"ADA@EXAMPLE.TEST", true, true},
        {"zoë٣@example.test", true, true},
        {"ada@exa٣mple.test", true, true},
        {"a..b@example.test", true, false},
        {"ada.@example.test", true, false},
        {"ada@example..test", true, false},
    };
    for (const auto& [text, pattern, valid] : emails) {
        EXPECT_EQ(AccountValidation::MatchesEmailPattern(QString::fromUtf8(text)), pattern) << text;
        EXPECT_EQ(AccountValidation::IsValidEmail(QString::fromUtf8(text)), valid) << text;
    }

    const std::pair<const char*, bool> passwords[] = {
        {"Ab#4567", false},       {"abcdefg12", false},   {"Abcdefg12", true},   {"abc defg1", false},
        {"abcdéfg1", true},       {"ABCDEFG!", false},    {"ABCDEFG!1", true},   {"Abcdefg1\n", true},
        {"Abcd\nefg1", false},    {"Abcdefg1\n\n", false}, {"        ", false},  {"абвгдеж1A", true},
    };
    for (const auto& [text, valid] : passwords)
        EXPECT_EQ(AccountValidation::validatePassword(QString::fromUtf8(text)), valid) << text;
}

} // namespace
