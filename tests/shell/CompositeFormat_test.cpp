#include "shell/localisation/CompositeFormat.h"

#include <QList>
#include <gtest/gtest.h>

using namespace shell;

namespace {

std::optional<QString> Format(const char* format, QList<FormatArgument> args, const QLocale& locale = QLocale::c()) {
    return CompositeFormat::Format(QString::fromUtf8(format), std::span<const FormatArgument>(args.constData(), args.size()),
                                   locale);
}

} // namespace

TEST(CompositeFormat, FormatsItems) {
    struct Case {
        const char* format;
        QList<FormatArgument> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Search Result ({0})", {3}, "Search Result (3)"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {7}, "77"},
        {"{{0}} is literal", {}, "{0} is literal"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:X}", {255}, "FF"},
        {"{0:F1}", {2.26}, "2.3"},
        {"{0:F2}", {3}, "3.00"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0}", {1234567}, "1234567"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1e21}, "1e+21"},
        {"{0} mm", {2.5f}, "2.5 mm"},
        {"no items", {1, 2}, "no items"},
    };
    for (const auto& c : cases) {
        const auto result = Format(c.format, c.args);
        ASSERT_TRUE(result.has_value()) << c.format;
        EXPECT_EQ(*result, QString::fromUtf8(c.expected)) << c.format;
    }
}

TEST(CompositeFormat, UsesTheCultureForNumbers) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(Format("{0}", {2.5}, german), QStringLiteral("2,5"));
    EXPECT_EQ(Format("{0:N1}", {1234.5}, german), QStringLiteral("1.234,5"));
    EXPECT_EQ(Format("{0}", {1234}, german), QStringLiteral("1234"));
}

TEST(CompositeFormat, RefusesMalformedItems) {
    const char* formats[] = {"{", "}", "a { b", "{x}", "{0", "{0,}", "{0:F{1}}", "{-1}", "{1}", "{0:Q}", "{0:D-1}",
                             "{99999999}", "{0,1001}", "{0,-1001}", "{0,999999}"};
    for (const char* format : formats)
        EXPECT_FALSE(Format(format, {1}).has_value()) << format;
    EXPECT_FALSE(Format("{0:D2}", {1.5}).has_value());
}

TEST(CompositeFormat, PlaceholderCheckWantsExactItems) {
    struct Case {
        const char* format;
        std::size_t count;
        bool expected;
    };
    const Case cases[] = {
        {"{0} of {1}", 2, true}, {"{0} of {1}", 1, true}, {"{0} of {1}", 3, false}, {"{1}", 2, false},
        {"{0:F1}", 1, false},    {"{0,3}", 1, false},     {"none", 0, true},        {"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}", 11, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompositeFormat::HasAllPlaceholders(QString::fromUtf8(c.format), c.count), c.expected) << c.format;
}

TEST(CompositeFormat, AlignmentIsCapped) {
    const auto widest = Format("{0,1000}|{0,-1000}", {1});
    ASSERT_TRUE(widest.has_value());
    EXPECT_EQ(widest->size(), 2001);
    EXPECT_TRUE(widest->startsWith(QString(999, QLatin1Char(' ')) + QStringLiteral("1|1")));
    // A 4 KB text of wide items once asked for gigabytes.
    EXPECT_FALSE(Format(QString(QStringLiteral("{0,999999}")).repeated(400).toUtf8().constData(), {1}).has_value());
}
