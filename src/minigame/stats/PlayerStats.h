#pragma once

#include "backend/protocol/GameStats.h"
#include "core/logging/DebugBehaviour.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

/// The statistics of the game being played, as a component of the game scene: the base fills in the result, the
/// controllers and the game count what the player does, and after the game the locker, the star bar and the score
/// board read it again. Its "gamestats" document goes to the backend with the reward.
class PlayerStats : public DebugBehaviour, public GameStats {
public:
    RewardBundle currentReward;  ///< what the game earned

    static void Describe(Schema<PlayerStats>& type);
    /// The one in the loaded scenes; empty when there is none.
    static Ref<PlayerStats> GetInstance();

    /// Each counts one more of a kind. A kind outside the counts is a mistake of the caller, logged and ignored.
    void AddCoin(int Kind);
    void AddShard(int Kind);
    void AddTrick(int TrickIndex);

    /// Writes the fruit counts of the document about to be sent to the debug log, one "colour=count" line each.
    void DebugLogSent() const;
};

}  // namespace hoplark
