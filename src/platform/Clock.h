#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hoplark {

/// A moment as a calendar and a clock on the wall show it.
struct CalendarTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int utcOffset = 0;  ///< seconds by which this wall clock is ahead of UTC

    static CalendarTime FromUnixMs(int64_t unixMs, int utcOffset = 0);
    /// "2024-12-24", "2024-12-24T18:30" or "2024-12-24T18:30:05.250+01:00". Without a zone the time is UTC.
    static std::optional<CalendarTime> ParseIso(std::string_view text);

    int64_t UnixMs() const;
    /// 0 is Sunday.
    int Weekday() const;
    /// The first of January is 1.
    int DayOfYear() const;
    /// "2024-12-24T18:30:05.250Z", or with the offset in place of the Z.
    std::string ToIso() const;

    bool operator==(const CalendarTime&) const = default;
};

/// The time of day: the machine's, or a virtual one that tests and the driver advance by hand. For any thread.
class Clock {
public:
    /// With a start the clock is virtual, and the start's offset is its time zone.
    explicit Clock(std::optional<CalendarTime> virtualStart = {});

    /// That of the current `Platform`.
    static Clock& Current();

    int64_t UnixMs() const;
    CalendarTime Utc() const { return CalendarTime::FromUnixMs(UnixMs()); }
    CalendarTime Local() const { return ToLocal(UnixMs()); }
    CalendarTime ToLocal(int64_t unixMs) const;

    /// Milliseconds since the clock was made, whatever happens to the date. For measuring.
    int64_t ElapsedMs() const;
    /// A millisecond count to seed from. It never goes back, and on a virtual clock no two reads give the same.
    int64_t Tick();

    /// Has no effect on the machine's clock.
    void Advance(std::chrono::duration<double> time);

private:
    const std::optional<CalendarTime> virtualStart_;
    const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    std::atomic<int64_t> advancedNs_ = 0;
    std::atomic<int64_t> ticksRead_ = 0;
};

}  // namespace hoplark
