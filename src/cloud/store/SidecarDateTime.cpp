#include "cloud/store/SidecarDateTime.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace cloud {
namespace {

// Julian day of 0001-01-01 (proleptic Gregorian), tick 0.
constexpr qint64 FirstJulianDay = 1721426;
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999

std::int64_t TicksOf(QDate date, std::int64_t ticksOfDay) {
    return (date.toJulianDay() - FirstJulianDay) * SidecarDateTime::TicksPerDay + ticksOfDay;
}

// Reads exactly count digits at text[at].
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool At(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

int ZoneOffsetAt(const QTimeZone& zone, std::int64_t utcTicks) {
    // Rounded down, also before 1970, so a moment just before a change of
    // offset keeps the offset it had.
    const std::int64_t sinceEpoch = utcTicks - UnixEpochTicks;
    qint64 msecs = sinceEpoch / SidecarDateTime::TicksPerMillisecond;
    if (sinceEpoch % SidecarDateTime::TicksPerMillisecond < 0)
        --msecs;
    return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
}

} // namespace

SidecarDateTime SidecarDateTime::Local(std::int64_t ticks, int offsetSeconds) {
    SidecarDateTime date;
    date.m_ticks = ticks;
    date.m_offsetSeconds = offsetSeconds;
    return date;
}

SidecarDateTime SidecarDateTime::Unspecified(std::int64_t ticks) {
    SidecarDateTime date;
    date.m_ticks = ticks;
    return date;
}

SidecarDateTime SidecarDateTime::FromMoment(const QDateTime& moment, const QTimeZone& zone) {
    const std::int64_t utcTicks = UnixEpochTicks + moment.toMSecsSinceEpoch() * TicksPerMillisecond;
    const int offset = ZoneOffsetAt(zone, utcTicks);
    return Local(utcTicks + std::int64_t(offset) * TicksPerSecond, offset);
}

std::optional<SidecarDateTime> SidecarDateTime::Parse(std::string_view text, const QTimeZone& zone) {
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || !At(text, 4, '-') || !At(text, 7, '-') ||
        !At(text, 10, 'T') || !At(text, 13, ':') || !At(text, 16, ':'))
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid() || *year < 1 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (At(text, at, '.')) {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (++digits > 7)
                return std::nullopt;
            fraction = fraction * 10 + (text[at++] - '0');
        }
        if (digits == 0)
            return std::nullopt;
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    const std::int64_t ticks =
        TicksOf(date, ((*hour * 60 + *minute) * 60 + *second) * TicksPerSecond + fraction);
    if (at == text.size())
        return Unspecified(ticks);

    int offsetSeconds = 0;
    if (At(text, at, 'Z') && at + 1 == text.size()) {
        offsetSeconds = 0;
    } else if ((At(text, at, '+') || At(text, at, '-')) && at + 6 == text.size() && At(text, at + 3, ':')) {
        const auto hours = Digits(text, at + 1, 2), minutes = Digits(text, at + 4, 2);
        if (!hours || !minutes || *hours > 14 || *minutes > 59)
            return std::nullopt;
        offsetSeconds = (*hours * 60 + *minutes) * 60 * (text[at] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const std::int64_t utcTicks = ticks - std::int64_t(offsetSeconds) * TicksPerSecond;
    const int localOffset = ZoneOffsetAt(zone, utcTicks);
    const std::int64_t local = utcTicks + std::int64_t(localOffset) * TicksPerSecond;
    if (local < 0 || local > MaxTicks)
        return std::nullopt;
    return Local(local, localOffset);
}

// The text holds offsets in whole minutes only. A date whose offset has seconds
// (local mean time before a zone's standard time) is written as the same
// instant in UTC, or, where UTC falls outside years 1 to 9999, at the whole
// minute next to its offset that keeps it inside.
std::string SidecarDateTime::ToText() const {
    std::int64_t ticks = m_ticks;
    std::optional<int> offset = m_offsetSeconds;
    if (offset && *offset % 60 != 0) {
        const std::int64_t utc = m_ticks - std::int64_t(*offset) * TicksPerSecond;
        const int down = *offset / 60 * 60 - (*offset < 0 ? 60 : 0);
        for (const int written : {0, down, down + 60}) {
            const std::int64_t wall = utc + std::int64_t(written) * TicksPerSecond;
            if (wall >= 0 && wall <= MaxTicks) {
                ticks = wall;
                offset = written;
                break;
            }
        }
    }
    const QDate date = QDate::fromJulianDay(FirstJulianDay + ticks / TicksPerDay);
    std::int64_t ofDay = ticks % TicksPerDay;
    const std::int64_t fraction = ofDay % TicksPerSecond;
    ofDay /= TicksPerSecond;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.year(), date.month(),
                          date.day(), int(ofDay / 3600), int(ofDay / 60 % 60), int(ofDay % 60));
    std::string text(buffer, std::size_t(n));
    if (fraction != 0) {
        n = std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string digits(buffer, std::size_t(n));
        while (digits.back() == '0')
            digits.pop_back();
        text += digits;
    }
    if (offset) {
        const int offsetMinutes = std::abs(*offset) / 60;
        n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", *offset < 0 ? '-' : '+',
                          offsetMinutes / 60, offsetMinutes % 60);
        text.append(buffer, std::size_t(n));
    }
    return text;
}

QDateTime SidecarDateTime::ToQDateTime() const {
    const QDate date = QDate::fromJulianDay(FirstJulianDay + m_ticks / TicksPerDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(m_ticks % TicksPerDay / TicksPerMillisecond));
    if (!m_offsetSeconds)
        return QDateTime(date, time, Qt::LocalTime);
    return QDateTime(date, time, QTimeZone(*m_offsetSeconds));
}

} // namespace cloud
