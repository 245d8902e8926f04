#pragma once

#include "progression/scores/KioskRanking.h"

namespace hoplark {

/// The trophies of the game just played: it keeps to the game and difficulty the score board was last given, shows
/// that game's daily boards first, and then turns through its scopes and time spans every 10 s, or at once when the
/// visitor presses the change button.
class TrophyRankingGame : public KioskRanking {
public:
    bool eventEnabled = false;  ///< the event's board takes its turn
    Ref<Node> changeOrientationButton;

    static void Describe(Schema<TrophyRankingGame>& type);

    /// The change button: the next board, at once, unless a change is under way.
    void ChangeOrientation();
    /// The time span one back, from the next board on.
    void ChangeCurrentMode();
    bool ForcingChange() const { return forceChange_; }

protected:
    Routine Start() override;
    Routine ChangeRanking(bool isVisible) override;
    void ClearAllText() override;
    void SlideEnded(bool away) override;

private:
    void CheckType();
    void switchOrientation();
    void StepTimeMode();

    bool fistTimeOverlay_ = false;  ///< the curtain stands drawn, so the first change need not roll it down
    bool forceChange_ = false;
};

}  // namespace hoplark
