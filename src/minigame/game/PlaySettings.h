#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class Node;
template <class T>
class Schema;

/// The game clock: its settings, what shows it, and where it stands. The clock's value itself lives in the score
/// guard ("_internalTime").
struct cTiming {
    enum class eTimingType { Disabled, CountDown, StopWatch };

    eTimingType TimingType = eTimingType::CountDown;
    bool UseBonusTime = true;          ///< the end screen shows and counts the bonus for time to spare
    float StartTime = 0;               ///< seconds
    float CriticalTime = 5;            ///< seconds; at or below it the timer warns
    float AddTimeSteps = 15;           ///< how much faster than real time queued bonus time runs into the clock
    float ClearBoardSequenceTime = 3;  ///< seconds from a board clear to its bonus-time event
    float TimeMultiplier = 1;  ///< what games and the court apply to the start time and the bonus times they grant
    Ref<Label> TimeUIText;
    Ref<Label> BonusTimeEventText;
    Ref<Label> BonusTimeEventTextDup;
    Ref<Label> ClearZoneEventText;
    Ref<Label> CleareZoneEventTextDup;
    Ref<Animator> TimerAnimation;
    std::string Anim_Appear = "TimerStart";
    std::string Anim_Normal = "TimerNormal";
    std::string Anim_Warning = "TimerWarning";
    std::string Anim_End = "TimerEnd";

    bool TimeUp = false;
    bool Warning = false;
    bool FirstTime = false;
    bool Enabled = false;
    int ZoneCount = 0;  ///< boards cleared so far

    /// The clock, in seconds.
    float _internalTime() const;
    void SetInternalTime(float seconds);

    static void Describe(Schema<cTiming>& type);
};

/// The score panel: how the running score is shown and how multipliers combine.
struct cScoring {
    bool SoftMultiplier = false;  ///< multipliers add up instead of multiplying
    bool HasScoreBump = false;
    float AddUpSpeed = 4;  ///< the shown score closes this share of its gap each second
    std::string ScoreFormat = "0000000";
    Ref<Label> ScoreUIText;
    Ref<Label> ScoreUITextDuplicate;
    Ref<Animator> ScoreAnimation;
    std::string Anim_Appear = "ScoreSlideIn";
    std::string Anim_End = "ScoreSlideOut";
    std::string Anim_ScoreBump = "ScoreBump";  ///< a bool parameter
    bool UseScoreCounter = false;
    Ref<Label> SCounterUIText;
    Ref<Label> SCounterUITextDuplicate;
    int _scoreCounter = 0;  ///< counted up by the spawners

    bool FirstTime = false;
    float _internalScore = 0;  ///< the score on show
    float _internalLastScore = 0;

    static void Describe(Schema<cScoring>& type);
};

/// One score multiplier: timed, or endless until the game takes it away.
struct cMultiplier {
    float Multiplier = 1;
    float intTIme = 0;  ///< seconds left
    bool intInfinite = false;

    cMultiplier() = default;
    cMultiplier(float factor, float seconds) : Multiplier(factor), intTIme(seconds) {}
    cMultiplier(float factor, bool endless) : Multiplier(factor), intInfinite(endless) {}

    static void Describe(Schema<cMultiplier>& type);
};

/// The cheer meter: scoring fills it, time drains it, and its fill gives an extra multiplier and a cheering crowd.
struct cCheerMeter {
    bool UseCheerMeter = false;
    bool UseProcentage = false;      ///< show the fill in per cent instead of the tier's factor
    float containerMaxSize = 10000;  ///< points
    float containerSize = 0;
    float depleteSpeed = 6.5f;  ///< points a second for each per cent of fill (20 at least)
    float lastScore = 0;
    float SuccessProcentage = 0;    ///< 0 to 100
    float _totalCheerMultiply = 1;  ///< the tier's factor: 1, 1.5, 2 or 3
    Ref<Node> CheerMeterUp;         ///< shown when the tier rises
    Ref<Label> BoostMultiplierText;
    Ref<Image> Boostbar;
    Vec2 BoostBarRange{0.13f, 0.38f};  ///< fill amount of the bar at 0 % and at 100 %
    Ref<Animator> BoostAnimation;
    bool UseCheerNPS = false;
    std::vector<Ref<Node>> CheerNPCs;  ///< spectators: nodes with a `CheeringSpectator`

    static void Describe(Schema<cCheerMeter>& type);
};

}  // namespace hoplark
