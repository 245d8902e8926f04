/*
 * Keeps the game clock's value in SecuredFields and names the settings of the clock, score panel,
 * multipliers and cheer meter for the scene's schema. Each Describe pairs a field name with its
 * member, while state that play itself builds up is mostly left out of the lists. The clock is
 * reached only by its getter and setter here, which ClockStep calls on each tick and RankResult
 * reads at the end.
 */
#include "minigame/game/PlaySettings.h"

#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "minigame/security/SecuredFields.h"

namespace hoplark {
namespace {

// Getter and setter must use the same key. As it is fixed, every cTiming object reads and writes
// one and the same clock.
constexpr std::string_view kClockKey = "_internalTime";

}  // namespace

// The value is not a member, so copying a cTiming does not make a second clock.
float cTiming::_internalTime() const {
    return SecuredFields::GetFloat(kClockKey);
}

// Nothing is clamped: a countdown that has just run out may be stored slightly below zero.
void cTiming::SetInternalTime(float seconds) {
    SecuredFields::SetFloat(kClockKey, seconds);
}

// TimeUp, Warning, FirstTime, Enabled and ZoneCount are not listed, because they change during
// play. The names are plain strings, so renaming a member does not rename its field.
void cTiming::Describe(Schema<cTiming>& type) {
    type.Field("TimingType", &cTiming::TimingType)
        .Field("UseBonusTime", &cTiming::UseBonusTime)
        .Field("StartTime", &cTiming::StartTime)
        .Field("CriticalTime", &cTiming::CriticalTime)
        .Field("AddTimeSteps", &cTiming::AddTimeSteps)
        .Field("ClearBoardSequenceTime", &cTiming::ClearBoardSequenceTime)
        .Field("TimeMultiplier", &cTiming::TimeMultiplier)
        .Field("TimeUIText", &cTiming::TimeUIText)
        .Field("BonusTimeEventText", &cTiming::BonusTimeEventText)
        .Field("BonusTimeEventTextDup", &cTiming::BonusTimeEventTextDup)
        .Field("ClearZoneEventText", &cTiming::ClearZoneEventText)
        .Field("CleareZoneEventTextDup", &cTiming::CleareZoneEventTextDup)
        .Field("TimerAnimation", &cTiming::TimerAnimation)
        .Field("Anim_Appear", &cTiming::Anim_Appear)
        .Field("Anim_Normal", &cTiming::Anim_Normal)
        .Field("Anim_Warning", &cTiming::Anim_Warning)
        .Field("Anim_End", &cTiming::Anim_End);
}

// The shown score, the last score, the counter and FirstTime are running state and stay out.
void cScoring::Describe(Schema<cScoring>& type) {
    type.Field("SoftMultiplier", &cScoring::SoftMultiplier)
        .Field("HasScoreBump", &cScoring::HasScoreBump)
        .Field("AddUpSpeed", &cScoring::AddUpSpeed)
        .Field("ScoreFormat", &cScoring::ScoreFormat)
        .Field("ScoreUIText", &cScoring::ScoreUIText)
        .Field("ScoreUITextDuplicate", &cScoring::ScoreUITextDuplicate)
        .Field("ScoreAnimation", &cScoring::ScoreAnimation)
        .Field("Anim_Appear", &cScoring::Anim_Appear)
        .Field("Anim_End", &cScoring::Anim_End)
        .Field("Anim_ScoreBump", &cScoring::Anim_ScoreBump)
        .Field("UseScoreCounter", &cScoring::UseScoreCounter)
        .Field("SCounterUIText", &cScoring::SCounterUIText)
        .Field("SCounterUITextDuplicate", &cScoring::SCounterUITextDuplicate);
}

// intTIme is the time left, not a fixed duration: SetMultiplier counts it down and erases the
// entry at zero. It has no effect while intInfinite is set.
void cMultiplier::Describe(Schema<cMultiplier>& type) {
    type.Field("Multiplier", &cMultiplier::Multiplier)
        .Field("intTIme", &cMultiplier::intTIme)
        .Field("intInfinite", &cMultiplier::intInfinite);
}

// The fill, the percentage, the last score and the tier's factor are left out; ScoreContainer
// works them out from the score as play goes on.
void cCheerMeter::Describe(Schema<cCheerMeter>& type) {
    type.Field("UseCheerMeter", &cCheerMeter::UseCheerMeter)
        .Field("UseProcentage", &cCheerMeter::UseProcentage)
        .Field("containerMaxSize", &cCheerMeter::containerMaxSize)
        .Field("depleteSpeed", &cCheerMeter::depleteSpeed)
        .Field("CheerMeterUp", &cCheerMeter::CheerMeterUp)
        .Field("BoostMultiplierText", &cCheerMeter::BoostMultiplierText)
        .Field("Boostbar", &cCheerMeter::Boostbar)
        .Field("BoostBarRange", &cCheerMeter::BoostBarRange)
        .Field("BoostAnimation", &cCheerMeter::BoostAnimation)
        .Field("UseCheerNPS", &cCheerMeter::UseCheerNPS)
        .Field("CheerNPCs", &cCheerMeter::CheerNPCs);
}

}  // namespace hoplark
