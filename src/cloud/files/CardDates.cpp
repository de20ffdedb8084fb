#include "cloud/files/CardDates.h"

namespace cloud::CardDates {
namespace {

// The first character of a format that is no field letter, quote or space.
QChar SeparatorOf(const QString& format, QChar fallback) {
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

} // namespace

QString MonthDayYearTime(const QDate& date, const QTime& time, const QLocale& culture) {
    const QChar dateSeparator = SeparatorOf(culture.dateFormat(QLocale::ShortFormat), u'/');
    const QChar timeSeparator = SeparatorOf(culture.timeFormat(QLocale::ShortFormat), u':');
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(date.month()) + dateSeparator + two(date.day()) + dateSeparator +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + u' ' + two(time.hour()) + timeSeparator +
           two(time.minute());
}

} // namespace cloud::CardDates
