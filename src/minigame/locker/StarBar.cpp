/*
 * Runs a score from 1 up to its total and derives the fill and the number of stars from it. Step
 * moves at a steady rate up to the three-star score, then blends to a higher total over a fixed
 * time, and reports a change of stars by comparing the number before and after.
 */
#include "minigame/locker/StarBar.h"

#include <algorithm>

namespace hoplark {

StarBar::StarBar(StarScores thresholds, float total, StarFills fills)
    : thresholds_(thresholds), fills_(fills), total_(total), fill_(fills.empty) {}

bool StarBar::Step(float seconds, float fillSeconds, bool skip) {
    const int before = stars_;
    const float three = thresholds_.ThreeStarScore;
    if (progress_ <= three && progress_ < total_) {
        progress_ += seconds / fillSeconds * three;
        if (skip) progress_ = total_;
        progress_ = std::min(progress_, total_);
        FillBelowThree();
        lastScore_ = progress_;
    } else if (progress_ < total_) {
        lerpTime_ = std::min(1.f, lerpTime_ + seconds / kBeyondThreeSeconds);
        progress_ = skip ? total_ : lastScore_ + (total_ - lastScore_) * lerpTime_;
        // This branch is entered only with progress_ above three and below total_, so the divisor
        // is above zero.
        fill_ = fills_.three + (1 - fills_.three) * (progress_ - three) / (total_ - three);
    } else {
        progress_ = total_;
    }
    return stars_ != before;
}

void StarBar::FillBelowThree() {
    const float p = progress_;
    const StarScores& s = thresholds_;
    if (p >= s.ThreeStarScore) {
        fill_ = fills_.three;
        stars_ = 3;
    } else if (p >= s.TwoStarScore) {
        // Halfway from two to three stars, with the default fills: 0.55 + 0.24 * 0.5 = 0.67.
        fill_ = fills_.two + (fills_.three - fills_.two) * (p - s.TwoStarScore) / (s.ThreeStarScore - s.TwoStarScore);
        stars_ = 2;
    } else if (p >= s.OneStarScore) {
        fill_ = fills_.one + (fills_.two - fills_.one) * (p - s.OneStarScore) / (s.TwoStarScore - s.OneStarScore);
        stars_ = 1;
    } else {
        fill_ = fills_.empty + p / s.OneStarScore * (fills_.one - fills_.empty);
        stars_ = 0;
    }
}

}  // namespace hoplark
