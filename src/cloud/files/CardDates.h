#pragma once
// The date texts of file cards: "MM/dd/yyyy HH:mm" with the culture's date and
// time separators in place of "/" and ":".
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace cloud::CardDates {

QString MonthDayYearTime(const QDate& date, const QTime& time, const QLocale& culture = QLocale());

} // namespace cloud::CardDates
