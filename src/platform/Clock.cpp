/*
 * Converts between Unix milliseconds, calendar fields and ISO text, and tells the time from the
 * system or from a virtual start. A wall clock is taken as UTC plus `utcOffset`: FromUnixMs adds
 * the offset before it splits the time into fields, and UnixMs takes it off again. A virtual
 * clock's date moves only through Advance, which adds to an atomic count that the reading methods
 * share.
 */
#include "platform/Clock.h"

#include <fmt/format.h>

#include <ctime>

#include "platform/Strings.h"

namespace hoplark {
namespace {

using namespace std::chrono;

year_month_day DateOf(const CalendarTime& time) {
    return year(time.year) / time.month / time.day;
}

/// Takes the pieces of an ISO time off the front of a text.
struct IsoReader {
    std::string_view rest;

    bool Take(char sign) {
        if (!rest.starts_with(sign)) return false;
        rest.remove_prefix(1);
        return true;
    }

    // Takes exactly `count` characters or, on failure, none. The length is compared as well
    // because substr quietly gives less near the end of the text.
    bool Digits(size_t count, int& number, unsigned most) {
        const auto parsed = Strings::Parse<unsigned>(rest.substr(0, count));
        if (rest.size() < count || !parsed || *parsed > most) return false;
        number = static_cast<int>(*parsed);
        rest.remove_prefix(count);
        return true;
    }

    // The limits here let a month or day of 0 and 31 April through; ok() refuses those, and 29
    // February outside leap years.
    bool Date(CalendarTime& time) {
        return Digits(4, time.year, 9999) && Take('-') && Digits(2, time.month, 12) && Take('-') &&
               Digits(2, time.day, 31) && DateOf(time).ok();
    }

    bool TimeOfDay(CalendarTime& time) {
        if (!Digits(2, time.hour, 23) || !Take(':') || !Digits(2, time.minute, 59)) return false;
        if (!Take(':')) return true;
        if (!Digits(2, time.second, 59)) return false;
        if (!Take('.')) return true;
        const size_t before = rest.size();
        // ".25" gives 2 * 100 + 5 * 10 = 250. From the fourth digit on `worth` is 0, so finer
        // digits are read but add nothing.
        for (int digit = 0, worth = 100; Digits(1, digit, 9); worth /= 10) time.millisecond += digit * worth;
        return rest.size() < before;
    }

    bool Zone(CalendarTime& time) {
        if (rest.empty() || Take('Z')) return true;
        const bool behind = Take('-');
        int hour = 0, minute = 0;
        if (!(behind || Take('+')) || !Digits(2, hour, 23)) return false;
        // Minutes may follow with or without a colon, or be left out, but a colon needs them.
        // "-01:30" gives -60 * 90 = -5400 seconds.
        if ((Take(':') || !rest.empty()) && !Digits(2, minute, 59)) return false;
        time.utcOffset = (behind ? -60 : 60) * (hour * 60 + minute);
        return true;
    }
};

}  // namespace

CalendarTime CalendarTime::FromUnixMs(int64_t unixMs, int utcOffset) {
    const sys_time<milliseconds> wall(milliseconds(unixMs) + seconds(utcOffset));
    // Rounds down, not towards zero, so that a moment before 1970 gets the right day: -1 ms at UTC
    // is 23:59:59.999 on 31 December 1969.
    const sys_days midnight = floor<days>(wall);
    const year_month_day date(midnight);
    const hh_mm_ss time(wall - midnight);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count()),
            utcOffset};
}

std::optional<CalendarTime> CalendarTime::ParseIso(std::string_view text) {
    IsoReader reader{text};
    CalendarTime time;
    if (!reader.Date(time)) return std::nullopt;
    if ((reader.Take('T') || reader.Take(' ')) && !(reader.TimeOfDay(time) && reader.Zone(time))) return std::nullopt;
    return reader.rest.empty() ? std::optional(time) : std::nullopt;
}

int64_t CalendarTime::UnixMs() const {
    // This may be negative and then reaches into the day before: 00:30 at an offset of 3600 is
    // 1800 - 3600 = -1800 seconds, 23:30 UTC.
    const auto sinceMidnight = hours(hour) + minutes(minute) + seconds(second - utcOffset) + milliseconds(millisecond);
    return (sys_days(DateOf(*this)) + sinceMidnight).time_since_epoch().count();
}

int CalendarTime::Weekday() const {
    return static_cast<int>(weekday(sys_days(DateOf(*this))).c_encoding());
}

int CalendarTime::DayOfYear() const {
    return static_cast<int>((sys_days(DateOf(*this)) - sys_days(DateOf({.year = year}))).count()) + 1;
}

std::string CalendarTime::ToIso() const {
    const int offset = std::abs(utcOffset) / 60;
    const std::string zone =
        offset == 0 ? "Z" : fmt::format("{}{:02}:{:02}", utcOffset < 0 ? '-' : '+', offset / 60, offset % 60);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}", year, month, day, hour, minute, second,
                       millisecond, zone);
}

Clock::Clock(std::optional<CalendarTime> virtualStart) : virtualStart_(virtualStart) {}

int64_t Clock::UnixMs() const {
    if (virtualStart_) return virtualStart_->UnixMs() + ElapsedMs();
    return floor<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CalendarTime Clock::ToLocal(int64_t unixMs) const {
    if (virtualStart_) return CalendarTime::FromUnixMs(unixMs, virtualStart_->utcOffset);
    const std::time_t moment = floor<seconds>(milliseconds(unixMs)).count();
    std::tm local{};
    // Gives the offset in force at that moment, so summer and winter dates may differ.
    localtime_r(&moment, &local);
    return CalendarTime::FromUnixMs(unixMs, static_cast<int>(local.tm_gmtoff));
}

int64_t Clock::ElapsedMs() const {
    return floor<milliseconds>(virtualStart_ ? nanoseconds(advancedNs_.load()) : steady_clock::now() - made_).count();
}

int64_t Clock::Tick() {
    // Counting the reads keeps them apart while the time stands still: at 500 ms the first two
    // reads give 501 and 502.
    if (virtualStart_) return ElapsedMs() + ++ticksRead_;
    return floor<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::Advance(duration<double> time) {
    // Kept in nanoseconds so that short frames add up: sixty steps of 1/60 s make 1000 ms, where
    // whole milliseconds would give 960 or 1020.
    advancedNs_ += round<nanoseconds>(time).count();
}

}  // namespace hoplark
