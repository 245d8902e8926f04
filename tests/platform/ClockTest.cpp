/*
 * Checks ISO text against Unix milliseconds in both directions, and a clock that starts at a given
 * time and is advanced by hand.
 */
#include "platform/Clock.h"

#include <gmock/gmock.h>

namespace hoplark {
namespace {

TEST(ClockTest, ReadsIsoTimes) {
    // Text without an offset counts as UTC: 01:02 adds 3720 s to midnight. Digits past the
    // millisecond are cut, not rounded (.4567 gives 456), and 18:30 at -05:30 is midnight UTC of
    // the next day.
    const std::pair<const char*, int64_t> cases[] = {{"2024-02-29", 1709164800000},
                                                     {"2024-02-29T01:02", 1709168520000},
                                                     {"2024-02-29T01:02:03.4567Z", 1709168523456},
                                                     {"2024-02-28T18:30:00-05:30", 1709164800000},
                                                     {"1969-12-31T23:59:59.999Z", -1}};
    for (const auto& [text, unixMs] : cases) {
        const CalendarTime time = CalendarTime::ParseIso(text).value();
        EXPECT_EQ(time.UnixMs(), unixMs) << text;
        EXPECT_EQ(CalendarTime::FromUnixMs(unixMs, time.utcOffset), time) << text;
        EXPECT_EQ(CalendarTime::ParseIso(time.ToIso()), time) << text;
    }
    for (const char* text : {"", "2023-02-29", "2024-2-1", "2024-02-01T", "2024-02-01T24:00", "2024-02-01T10:00Zx"}) {
        EXPECT_FALSE(CalendarTime::ParseIso(text)) << text;
    }
}

TEST(ClockTest, AVirtualClockMovesOnlyWhenToldButItsTickAlwaysDoes) {
    Clock clock(CalendarTime::ParseIso("2024-12-31T23:59:59+02:00"));
    const int64_t tick = clock.Tick();
    EXPECT_GT(clock.Tick(), tick);
    EXPECT_EQ(clock.Local().DayOfYear(), 366);

    // The sixty steps must add up to a whole second. Cutting each to 16 ms would lose 40 ms and
    // leave the clock in the old year.
    for (int frame = 0; frame < 60; ++frame) clock.Advance(std::chrono::duration<double>(1.0 / 60));
    EXPECT_EQ(clock.Local().ToIso(), "2025-01-01T00:00:00.000+02:00");
    EXPECT_EQ(clock.Local().Weekday(), 3);
    EXPECT_EQ(clock.Utc().ToIso(), "2024-12-31T22:00:00.000Z");
}

}  // namespace
}  // namespace hoplark
