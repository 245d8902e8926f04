#pragma once

#include <string>
#include <vector>

#include "core/events/FlumboEventTriggerType.h"
#include "minigame/items/CoinBase.h"

namespace hoplark {

template <class T>
class Schema;

/// How a pickup sequence is matched against the history of pickups.
enum class eType {
    StrictSequence,  ///< the last pickups were the kinds of the list, in its order
    EntireHistory,   ///< the history holds each kind of the list, in any order
    BuildUp,         ///< step by step: each step pays once the history holds its kind
};

/// What one step of a build-up sequence pays.
struct cBuildUpItem {
    float Multiplier = 1;  ///< granted for `MultiplierTime` seconds when above 1
    float MultiplierTime = 0;
    float Bonus = 100;  ///< points, times the current multiplier
    FlumboEventTriggerType EventTrigger = FlumboEventTriggerType::Unused;
    std::string AudioID;  ///< played on success when not empty

    static void Describe(Schema<cBuildUpItem>& type);
};

/// A combination of coin kinds that pays a bonus and perhaps a timed multiplier when the player collects it.
struct cPickupSequence {
    std::string Name = "CoinSequence";
    eType Type = eType::StrictSequence;
    /// In the order the scene writes them; the game turns it round on creation to read most recent first.
    std::vector<Coin> PickupsList;
    float Multiplier = 1;
    float MultiplierTime = 0;
    float Bonus = 100;
    FlumboEventTriggerType EventTrigger = FlumboEventTriggerType::Unused;
    std::string AudioID;
    std::vector<cBuildUpItem> BuildUpItems;  ///< the rewards of build-up steps 1, 2 ...
    int _counter = 3;                        ///< the next step of a build-up

    static void Describe(Schema<cPickupSequence>& type);

    /// What a run pays: its own fields, or for build-up step 1 and on the build-up item before that step.
    cBuildUpItem Reward(int buildUpStep) const;
    /// A build-up whose list holds no kind for some step, or whose counter starts outside the list, could never
    /// finish; its counter is brought back into range. True when the sequence was sound.
    bool ClampBuildUp();
};

/// One completed sequence, or one step of a build-up.
struct SequenceMatch {
    int sequence = 0;
    int buildUpStep = -1;          ///< -1 when not a build-up
    bool buildUpFinished = false;  ///< the last step: the build-up starts over
};

/// Tests each sequence in list order against the history, most recent first, and takes out of the history what each
/// match uses, so a later sequence sees what an earlier one left. The lists read most recent first too. Build-up
/// counters move on.
std::vector<SequenceMatch> MatchPickups(std::vector<Coin>& history, std::vector<cPickupSequence>& sequences);

}  // namespace hoplark
