#pragma once

#include "economy/rules/ExpTable.h"

namespace hoplark {

/// Where the bar of stars stands at each of its marks, as fill amounts from 0 to 1.
struct StarFills {
    float empty = 0.17f;
    float one = 0.33f;
    float two = 0.55f;
    float three = 0.79f;
};

/// The count of the star bar after a game, with no scene in it: the score runs up to the total, and the bar passes the
/// marks of one, two and three stars on its way. The count never passes the total, so it never shows a star that the
/// score has not earned.
class StarBar {
public:
    /// Seconds that the count takes from the three-star score to a higher total.
    static constexpr float kBeyondThreeSeconds = 1.5f;

    StarBar() = default;
    StarBar(StarScores thresholds, float total, StarFills fills);

    /// One frame of the count; `skip` jumps to the total. True when the number of stars changed.
    bool Step(float seconds, float fillSeconds, bool skip);

    bool Counting() const { return progress_ < total_; }
    /// What the counter shows: the total, once it is reached.
    float Progress() const { return Counting() ? progress_ : total_; }
    float Total() const { return total_; }
    float Fill() const { return fill_; }
    int Stars() const { return stars_; }

private:
    void FillBelowThree();

    StarScores thresholds_;
    StarFills fills_;
    float total_ = 0;
    /// The count starts at 1, so that a total of 0 is reached at once.
    float progress_ = 1;
    float lastScore_ = 0;
    float lerpTime_ = 0;
    float fill_ = 0.17f;
    int stars_ = 0;
};

}  // namespace hoplark
