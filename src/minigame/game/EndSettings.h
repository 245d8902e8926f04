#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace hoplark {

class Label;
class Node;
template <class T>
class Schema;

/// A looping sound that fades in under the end screen.
struct cAmbientEndAudio {
    std::string audioID;
    float volume = 1;

    static void Describe(Schema<cAmbientEndAudio>& type);
};

/// The game's music and the sounds of its end.
struct cAudio {
    std::string gameTheme;  ///< the games start it and set `themePlaying`
    bool themePlaying = false;
    std::string endStinger;
    float prePlayTime = 1;  ///< seconds before the stinger's end at which the ambient sounds begin
    std::vector<cAmbientEndAudio> ambientEndAudio;

    static void Describe(Schema<cAudio>& type);
};

/// The end screen: its texts, its confetti and the bonus for time to spare.
struct cEndJumpVisuals {
    bool WaitForCamLerp = false;
    float EndDisplayDelay = 0;  ///< seconds
    Ref<Node> MediumConfetti;   ///< templates
    Ref<Node> HighConfetti;
    Ref<Label> ScoreText;
    Ref<Label> ScoreDupText;
    Ref<Label> MessageText;
    Ref<Label> MessageDupText;
    Ref<Label> TimeBonusText;
    Ref<Node> TimeBonusConainer;
    std::vector<std::string> LowScoreText{"Better luck next time!", "Getting there!"};
    std::vector<std::string> MediumScoreText{"Nice Jumping!", "Almost at the top!"};
    std::vector<std::string> HighScoreText{"Great Jumping!", "Marvelous Bouncing!"};
    int PerSecondBonus = 1000;  ///< points for each second to spare
    float AddUpSpeed = 1.5f;    ///< seconds that the end screen's count-up takes
    /// Follows the message; the practice games, whose end screen has buttons instead, leave it empty.
    std::string ContinueHint = "\nTap to continue";

    static void Describe(Schema<cEndJumpVisuals>& type);
};

/// The pop-up that shows what the player's outfit adds to speed and power.
struct StatBoostPopup {
    Ref<Node> panel;
    int barHeight = 52;  ///< reference pixels for each point of boost
    Ref<Node> speedBar;
    Ref<Node> powerBar;
    Ref<Label> speedText;
    Ref<Label> powerText;

    static void Describe(Schema<StatBoostPopup>& type);
};

}  // namespace hoplark
