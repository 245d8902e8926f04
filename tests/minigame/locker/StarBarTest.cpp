#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "minigame/locker/StarBar.h"

namespace hoplark {
namespace {

constexpr StarScores kThresholds{1000, 2000, 3000};
constexpr float kFillSeconds = 3;

struct Counted {
    float seconds = 0;
    int highestStars = 0;
    StarBar bar;
};

/// Counts frame by frame to the end, skipping at the given frame.
Counted Count(float total, int skipAtFrame = -1) {
    Counted counted{.bar = StarBar(kThresholds, total, StarFills{})};
    for (int frame = 0; counted.bar.Counting() && frame < 6000; ++frame) {
        counted.bar.Step(kFrameSeconds, kFillSeconds, frame == skipAtFrame);
        counted.seconds += kFrameSeconds;
        counted.highestStars = std::max(counted.highestStars, counted.bar.Stars());
    }
    return counted;
}

TEST(StarBar, CountsToTheTotalAndNoFurther) {
    struct Case {
        float total;
        int stars;
        float fill;
        float seconds;
    };
    // Frames of 1/60 s run the count past 1999 to 2001: it must stop at the total, short of the second star.
    for (const Case c : {Case{2500, 2, 0.55f + 0.24f * 0.5f, 2.5f}, Case{1999, 1, 0.5499f, 2.0f},
                         Case{999, 0, 0.3298f, 1.0f}, Case{4000, 3, 1, 4.5f}, Case{0, 0, 0.17f, 0}}) {
        const Counted counted = Count(c.total);
        EXPECT_EQ(counted.bar.Progress(), c.total) << c.total;
        EXPECT_EQ(counted.bar.Stars(), c.stars) << c.total;
        EXPECT_EQ(counted.highestStars, c.stars) << c.total;
        EXPECT_NEAR(counted.bar.Fill(), c.fill, 0.01f) << c.total;
        EXPECT_NEAR(counted.seconds, c.seconds, 0.05f) << c.total;
    }
}

TEST(StarBar, ATapJumpsToTheTotal) {
    const Counted below = Count(2500, 10);
    EXPECT_EQ(below.bar.Progress(), 2500);
    EXPECT_EQ(below.bar.Stars(), 2);
    EXPECT_LT(below.seconds, 0.3f);

    // Above three stars a skip leaves the bar at the three-star mark.
    const Counted above = Count(4000, 10);
    EXPECT_EQ(above.bar.Progress(), 4000);
    EXPECT_EQ(above.bar.Stars(), 3);
    EXPECT_NEAR(above.bar.Fill(), 0.79f, 1e-4f);
}

TEST(StarBar, ReportsEachNewStarOnce) {
    StarBar bar(kThresholds, 3500, StarFills{});
    std::vector<int> reached;
    while (bar.Counting()) {
        if (bar.Step(kFrameSeconds, kFillSeconds, false)) reached.push_back(bar.Stars());
    }
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace hoplark
