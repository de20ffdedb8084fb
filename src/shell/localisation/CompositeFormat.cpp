#include "shell/localisation/CompositeFormat.h"

#include <cmath>

namespace shell {
namespace {

struct Item {
    std::size_t index = 0;
    int alignment = 0;
    QStringView format;
};

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void SkipSpaces(QStringView text, qsizetype& pos) {
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
}

std::optional<long long> ReadNumber(QStringView text, qsizetype& pos, long long limit) {
    const qsizetype start = pos;
    long long value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos].unicode() - '0');
        if (value > limit)
            return std::nullopt;
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

// Parses an item whose "{" is at pos; on success pos is just past its "}".
std::optional<Item> ReadItem(QStringView text, qsizetype& pos) {
    ++pos;
    Item item;
    const auto index = ReadNumber(text, pos, 1'000'000);
    if (!index)
        return std::nullopt;
    item.index = static_cast<std::size_t>(*index);
    SkipSpaces(text, pos);
    if (pos < text.size() && text[pos] == QLatin1Char(',')) {
        ++pos;
        SkipSpaces(text, pos);
        const bool left = pos < text.size() && text[pos] == QLatin1Char('-');
        if (left)
            ++pos;
        const auto width = ReadNumber(text, pos, CompositeFormat::MaxAlignment);
        if (!width)
            return std::nullopt;
        item.alignment = static_cast<int>(left ? -*width : *width);
        SkipSpaces(text, pos);
    }
    if (pos < text.size() && text[pos] == QLatin1Char(':')) {
        const qsizetype start = ++pos;
        while (pos < text.size() && text[pos] != QLatin1Char('}')) {
            if (text[pos] == QLatin1Char('{'))
                return std::nullopt;
            ++pos;
        }
        item.format = text.mid(start, pos - start);
    }
    if (pos >= text.size() || text[pos] != QLatin1Char('}'))
        return std::nullopt;
    ++pos;
    return item;
}

std::optional<int> FormatPrecision(QStringView format, int fallback) {
    if (format.size() == 1)
        return fallback;
    bool ok = false;
    const int precision = format.mid(1).toInt(&ok);
    if (!ok || precision < 0 || precision > 99)
        return std::nullopt;
    return precision;
}

std::optional<QString> FormatReal(double value, QStringView format, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    if (format.isEmpty())
        return plain.toString(value, 'g', QLocale::FloatingPointShortest);
    const QChar kind = format[0].toUpper();
    if (kind == QLatin1Char('F') || kind == QLatin1Char('N')) {
        const auto precision = FormatPrecision(format, 2);
        if (!precision)
            return std::nullopt;
        QLocale grouped = locale;
        grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        return (kind == QLatin1Char('N') ? grouped : plain).toString(value, 'f', *precision);
    }
    return std::nullopt;
}

template <typename Integer>
std::optional<QString> FormatInteger(Integer value, QStringView format, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    if (format.isEmpty())
        return plain.toString(value);
    const QChar kind = format[0].toUpper();
    if (kind == QLatin1Char('D') || kind == QLatin1Char('X')) {
        const auto digits = FormatPrecision(format, 0);
        if (!digits)
            return std::nullopt;
        const bool negative = value < 0;
        const auto magnitude = negative ? 0 - static_cast<qulonglong>(value) : static_cast<qulonglong>(value);
        QString text = QString::number(magnitude, kind == QLatin1Char('X') ? 16 : 10);
        if (format[0] == QLatin1Char('X'))
            text = text.toUpper();
        text = text.rightJustified(*digits, QLatin1Char('0'));
        return negative ? plain.negativeSign() + text : text;
    }
    return FormatReal(static_cast<double>(value), format, locale);
}

std::optional<QString> FormatValue(const FormatArgument& argument, QStringView format, const QLocale& locale) {
    return std::visit(
        [&](const auto& value) -> std::optional<QString> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, double>)
                return FormatReal(value, format, locale);
            else
                return FormatInteger(value, format, locale);
        },
        argument.value());
}

} // namespace

std::optional<QString> CompositeFormat::Format(QStringView format, std::span<const FormatArgument> args,
                                               const QLocale& locale) {
    QString result;
    result.reserve(format.size() + 16);
    qsizetype pos = 0;
    while (pos < format.size()) {
        const QChar c = format[pos];
        const bool doubled = pos + 1 < format.size() && format[pos + 1] == c;
        if (c == QLatin1Char('}')) {
            if (!doubled)
                return std::nullopt;
            result += c;
            pos += 2;
        } else if (c == QLatin1Char('{')) {
            if (doubled) {
                result += c;
                pos += 2;
                continue;
            }
            const auto item = ReadItem(format, pos);
            if (!item || item->index >= args.size())
                return std::nullopt;
            auto text = FormatValue(args[item->index], item->format, locale);
            if (!text)
                return std::nullopt;
            const qsizetype width = std::abs(item->alignment);
            if (item->alignment > 0)
                *text = text->rightJustified(width, QLatin1Char(' '));
            else if (item->alignment < 0)
                *text = text->leftJustified(width, QLatin1Char(' '));
            result += *text;
        } else {
            result += c;
            ++pos;
        }
    }
    return result;
}

bool CompositeFormat::HasAllPlaceholders(QStringView format, std::size_t argumentCount) {
    for (std::size_t i = 0; i < argumentCount; ++i) {
        const QString placeholder = QLatin1Char('{') + QString::number(i) + QLatin1Char('}');
        if (!format.contains(placeholder))
            return false;
    }
    return true;
}

} // namespace shell
