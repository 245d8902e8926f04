/*
 * Registers the end-of-game settings structs with their schemas, field by field, under names that
 * are strings of their own. Renaming a member therefore leaves its registered name as it was, and
 * a new member is not registered until it gets a line here.
 */
#include "minigame/game/EndSettings.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void cAmbientEndAudio::Describe(Schema<cAmbientEndAudio>& type) {
    type.Field("audioID", &cAmbientEndAudio::audioID).Field("volume", &cAmbientEndAudio::volume);
}

// The elements of `ambientEndAudio` have their own Describe above; a field added to them is
// registered there, not here.
void cAudio::Describe(Schema<cAudio>& type) {
    type.Field("gameTheme", &cAudio::gameTheme)
        .Field("themePlaying", &cAudio::themePlaying)
        .Field("endStinger", &cAudio::endStinger)
        .Field("prePlayTime", &cAudio::prePlayTime)
        .Field("ambientEndAudio", &cAudio::ambientEndAudio);
}

// The labels and nodes are references to scene parts, while the text lists, `PerSecondBonus` and
// `AddUpSpeed` are plain values with defaults in the struct.
void cEndJumpVisuals::Describe(Schema<cEndJumpVisuals>& type) {
    type.Field("WaitForCamLerp", &cEndJumpVisuals::WaitForCamLerp)
        .Field("EndDisplayDelay", &cEndJumpVisuals::EndDisplayDelay)
        .Field("MediumConfetti", &cEndJumpVisuals::MediumConfetti)
        .Field("HighConfetti", &cEndJumpVisuals::HighConfetti)
        .Field("ScoreText", &cEndJumpVisuals::ScoreText)
        .Field("ScoreDupText", &cEndJumpVisuals::ScoreDupText)
        .Field("MessageText", &cEndJumpVisuals::MessageText)
        .Field("MessageDupText", &cEndJumpVisuals::MessageDupText)
        .Field("TimeBonusText", &cEndJumpVisuals::TimeBonusText)
        .Field("TimeBonusConainer", &cEndJumpVisuals::TimeBonusConainer)
        .Field("LowScoreText", &cEndJumpVisuals::LowScoreText)
        .Field("MediumScoreText", &cEndJumpVisuals::MediumScoreText)
        .Field("HighScoreText", &cEndJumpVisuals::HighScoreText)
        .Field("PerSecondBonus", &cEndJumpVisuals::PerSecondBonus)
        .Field("AddUpSpeed", &cEndJumpVisuals::AddUpSpeed)
        .Field("ContinueHint", &cEndJumpVisuals::ContinueHint);
}

// `barHeight` is a scale, not a finished height: with 52, MiniGame::SetItemStats makes a bar 156
// high for a boost of 3.
void StatBoostPopup::Describe(Schema<StatBoostPopup>& type) {
    type.Field("panel", &StatBoostPopup::panel)
        .Field("barHeight", &StatBoostPopup::barHeight)
        .Field("speedBar", &StatBoostPopup::speedBar)
        .Field("powerBar", &StatBoostPopup::powerBar)
        .Field("speedText", &StatBoostPopup::speedText)
        .Field("powerText", &StatBoostPopup::powerText);
}

}  // namespace hoplark
