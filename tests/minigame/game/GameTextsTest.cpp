/*
 * Checks the plain functions that turn times and scores into HUD text.
 */
#include "minigame/game/GameTexts.h"

#include <gtest/gtest.h>

namespace hoplark {
namespace {

TEST(GameTextsTest, TheClockShowsMinutesSecondsAndHundredths) {
    // Hundredths are cut, not rounded, so 59.999 stays at 59:99. Negative time shows as zero, and
    // minutes wrap at the hour: 3659.5 s is 60 min 59.5 s, shown as 00:59:50.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {65.25f, "01:05:25"}, {5.05f, "00:05:05"},  {5.005f, "00:05:00"}, {0.29f, "00:00:29"},   {59.999f, "00:59:99"},
        {0, "00:00:00"},      {-0.01f, "00:00:00"}, {600, "10:00:00"},    {3659.5f, "00:59:50"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTexts::Clock(c.seconds), c.shown) << c.seconds;
}

TEST(GameTextsTest, ScoresFillTheirDigitPlaces) {
    // The zeros give a least width, never a limit.
    EXPECT_EQ(GameTexts::Score(1234, "0000000"), "0001234");
    EXPECT_EQ(GameTexts::Score(12345678, "0000000"), "12345678");
    EXPECT_EQ(GameTexts::Score(2.5f, "0"), "3");
    EXPECT_EQ(GameTexts::Score(0, ""), "0");
    EXPECT_EQ(GameTexts::Short(5), "5");
    EXPECT_EQ(GameTexts::Short(2.5f), "2.5");
}

}  // namespace
}  // namespace hoplark
