#pragma once
// A sidecar's date: local wall-clock time in 100-ns ticks from 0001-01-01 with
// the offset it was taken at (QDateTime keeps milliseconds only). The text form
// is "yyyy-MM-ddTHH:mm:ss", up to seven fraction digits without trailing
// zeros, then "+hh:mm"/"-hh:mm"; a date without offset (the never-set minimum)
// is written without one. An offset with seconds is written as the same instant
// at a whole-minute offset (UTC where it can), so writing and reading give the
// same date back. Order dates by Ticks() (wall-clock time).
#include <QDateTime>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

class SidecarDateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    // The minimum date, 0001-01-01T00:00:00 without offset.
    SidecarDateTime() = default;

    static SidecarDateTime Local(std::int64_t ticks, int offsetSeconds);
    static SidecarDateTime Unspecified(std::int64_t ticks);
    // The moment as wall-clock time in zone, with the zone's offset then.
    static SidecarDateTime FromMoment(const QDateTime& moment, const QTimeZone& zone);

    // A date with an offset (or "Z") is converted to wall-clock time in zone;
    // none for text that is not such a date.
    static std::optional<SidecarDateTime> Parse(std::string_view text, const QTimeZone& zone);
    std::string ToText() const;

    std::int64_t Ticks() const { return m_ticks; }
    std::optional<int> OffsetSeconds() const { return m_offsetSeconds; }
    bool IsMinimum() const { return m_ticks == 0 && !m_offsetSeconds; }
    // Milliseconds kept; a date without offset reads as local time.
    QDateTime ToQDateTime() const;

    friend bool operator==(const SidecarDateTime& a, const SidecarDateTime& b) {
        return a.m_ticks == b.m_ticks && a.m_offsetSeconds == b.m_offsetSeconds;
    }

private:
    std::int64_t m_ticks = 0;
    std::optional<int> m_offsetSeconds;
};

} // namespace cloud
