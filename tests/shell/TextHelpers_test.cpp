// Lengths as display texts, clean file names and friendly enumeration names.
#include "LocaleScope.h"

#include "shell/text/EnumExtensions.h"
#include "shell/text/StringHelpers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace texthelperstest {
Q_NAMESPACE
enum class Fruit { Apple, Kiwi, StarFruit };
Q_ENUM_NS(Fruit)
enum class Plain { One, Two };
Q_ENUM_NS(Plain)
} // namespace texthelperstest

template <>
struct shell::FriendlyEnumNames<texthelperstest::Fruit> {
    static constexpr std::pair<texthelperstest::Fruit, const char*> table[] = {
        {texthelperstest::Fruit::Kiwi, "Kiwi fruit"}, {texthelperstest::Fruit::StarFruit, nullptr}};
};

namespace {

using shell::StringHelpers::MmOrInchPrecision;
namespace StringHelpers = shell::StringHelpers;

using testing_support::LocaleScope;

TEST(StringHelpersTest, LengthsInMillimetresOrInchesPerLocale) {
    struct Case {
        const char* locale;
        double mm;
        MmOrInchPrecision precision;
        bool inMillimetres;
        bool skipUnits;
        QString expected;
    } cases[] = {
        {"en_US", 25.4, MmOrInchPrecision::low, false, false, u"1.00″"_qs},
        {"en_US", 25.4, MmOrInchPrecision::high, false, false, u"1.000″"_qs},
        {"en_US", 1234.56, MmOrInchPrecision::high, true, false, "1,234.6 mm"},
        {"en_US", 1234.56, MmOrInchPrecision::low, true, true, "1,235"},
        {"en_US", 30480, MmOrInchPrecision::low, false, true, "1,200.00"},
        {"en_US", 0, MmOrInchPrecision::high, true, false, "0.0 mm"},
        {"de_DE", 1234.56, MmOrInchPrecision::high, true, false, "1.234,6 mm"},
        {"de_DE", 25.4, MmOrInchPrecision::high, false, false, u"1,000″"_qs},
        {"de_DE", 30480, MmOrInchPrecision::high, false, true, "1.200,000"},
    };
    for (const Case& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(StringHelpers::FormatNumberAsMmOrInch(c.mm, c.precision, c.inMillimetres, c.skipUnits), c.expected)
            << c.locale << " " << c.mm;
    }
    // The divisor is 25.4 widened from single precision.
    LocaleScope scope("en_US");
    EXPECT_EQ(StringHelpers::FormatNumberAsMmOrInch(25.4 * 0.500499999, MmOrInchPrecision::high, false, true), "0.501")
        << "25.4 as a double would give 0.500499999, which rounds down";
}

TEST(StringHelpersTest, InvalidFileNameCharactersAreRemoved) {
    struct Case {
        QString name;
        QString expected;
    } cases[] = {
        {"My design.kyx", "My design.kyx"},
        {R"(a<b>c:d"e/f\g|h?i*j)", "abcdefghij"},
        {QString("tab\there\nnew\x1f") + QChar(0x7f), QString("tabherenew") + QChar(0x7f)},
        {u"Blümchen – Entwurf №1.kyx"_qs, u"Blümchen – Entwurf №1.kyx"_qs},
        {"../../etc/passwd", "....etcpasswd"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringHelpers::RemoveInvalidFileNameChars(c.name), c.expected) << c.name.toStdString();
}

TEST(EnumExtensionsTest, FriendlyNamesWhereListedElseTheMemberName) {
    using texthelperstest::Fruit;
    using shell::EnumExtensions::FriendlyName;
    EXPECT_EQ(FriendlyName(Fruit::Apple), "Apple");
    EXPECT_EQ(FriendlyName(Fruit::Kiwi), "Kiwi fruit");
    EXPECT_EQ(FriendlyName(Fruit::StarFruit), "StarFruit") << "an empty friendly name falls back";
    EXPECT_EQ(FriendlyName(texthelperstest::Plain::Two), "Two");
    EXPECT_EQ(FriendlyName(static_cast<Fruit>(7)), "7");
}

} // namespace

#include "TextHelpers_test.moc"
