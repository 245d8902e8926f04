// The frame's work while a game is in play: the clock with its bonus time, the score and its display, and the score
// samples of the statistics.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/scene/Time.h"
#include "minigame/game/GameTexts.h"
#include "minigame/game/HudWrites.h"
#include "minigame/game/MiniGame.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"

namespace hoplark {

using HudWrites::Play;
using HudWrites::Write;

void MiniGame::AddScore(float Score, float UniqueMultiplier) {
    // The court's items linger a moment after the end, and the end jump may land on one: its points would make the
    // score sent and counted in the locker differ from the one ranked and shown on the end screen.
    if (resultFinal_) return;
    float multiplier = CurrentMultiplier();
    if (multiplier == 0) multiplier = 1;
    if (UniqueMultiplier != 0) {
        multiplier = Scoring.SoftMultiplier ? multiplier + UniqueMultiplier : multiplier * UniqueMultiplier;
    }
    SecuredFields::SetFloat("GlobalScore", GlobalScore() + multiplier * Score);
}

void MiniGame::TransferBonusTime(float bonusTime, std::string message) {
    currentBonus = bonusTime;
    AddTime += bonusTime;
    const std::string text = fmt::format("+{} {}", GameTexts::Short(bonusTime), message);
    Write(Timing.BonusTimeEventText, text);
    Write(Timing.BonusTimeEventTextDup, text);
}

void MiniGame::ClearBoardPush() {
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("ZoneCleared");
    ++Timing.ZoneCount;
    const std::string text = fmt::format("Zone {} Cleared!", Timing.ZoneCount);
    Write(Timing.ClearZoneEventText, text);
    Write(Timing.CleareZoneEventTextDup, text);
    FireEvent(FlumboEventTriggerType::ClearBoard);
    Start(BonusTimeSequence());
}

Routine MiniGame::BonusTimeSequence() {
    co_await Seconds(Timing.ClearBoardSequenceTime);
    if (currentBonus > 0) FireEvent(FlumboEventTriggerType::BonusTime);
}

void MiniGame::PlayStep() {
    // The first frame of play, whether or not the game has a clock: the time played is counted from here.
    if (startTime == 0) {
        startTime = Time::Now();
        startDateTime = Clock::Current().UnixMs();
    }
    if (Timing.Enabled) ClockStep();
    ScoreDisplayStep(true);
    SetMultiplier();
    ScoreSampleStep();
    if (CheerMeter.UseCheerMeter) ScoreContainer();
}

void MiniGame::ClockStep() {
    cTiming& timing = Timing;
    if (!timing.FirstTime) {
        Play(timing.TimerAnimation, timing.Anim_Appear);
        timing.SetInternalTime(timing.StartTime);
        timing.FirstTime = true;
    }
    float clock = timing._internalTime();
    const float frame = Time::Delta();
    if (timing.TimingType == cTiming::eTimingType::StopWatch) {
        clock += frame;
    } else if (timing.TimingType == cTiming::eTimingType::CountDown) {
        // Queued bonus time runs in at `AddTimeSteps` seconds for every second of play.
        float feed = 0;
        if (AddTime != 0) {
            const float most = frame * timing.AddTimeSteps;
            feed = AddTime > most ? most : AddTime;
            AddTime -= feed;
        }
        clock -= frame - feed;
        if (clock <= 0 && !timing.TimeUp) {
            if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySound2D("TimeEnd", 1);
            Play(timing.TimerAnimation, timing.Anim_End);
            timing.TimeUp = true;
            timing.SetInternalTime(clock);
            TimesUp();
        } else if (clock <= timing.CriticalTime && !timing.Warning) {
            Play(timing.TimerAnimation, timing.Anim_Warning);
            timing.Warning = true;
        } else if (timing.Warning && clock > timing.CriticalTime) {
            Play(timing.TimerAnimation, timing.Anim_Normal);
            timing.Warning = false;
        }
    }
    timing.SetInternalTime(clock);
    Write(timing.TimeUIText, GameTexts::Clock(clock));
}

void MiniGame::ScoreDisplayStep(bool LerpToScore) {
    cScoring& scoring = Scoring;
    const Ref<Node> panel = scoring.ScoreAnimation ? Ref<Node>(scoring.ScoreAnimation->Owner())
                            : scoring.ScoreUIText  ? Ref<Node>(scoring.ScoreUIText->Owner())
                                                   : Ref<Node>();
    if (!panel || !panel->IsActive()) return;
    if (!scoring.FirstTime) {
        Play(scoring.ScoreAnimation, scoring.Anim_Appear);
        scoring.FirstTime = true;
    }
    if (scoring.ScoreAnimation) scoring.ScoreAnimation->SetBool(scoring.Anim_ScoreBump, false);

    const float score = GlobalScore();
    if (scoring._internalScore == score) return;
    if (LerpToScore && score > scoring._internalScore) {
        // The step is reckoned in doubles and never rounds back to where it was: above 2^24 a float's neighbours
        // are more than one apart, and a small step would leave the count stuck short of the score.
        const double shown = scoring._internalScore;
        const double step = std::ceil(shown + (score - shown) * Time::Delta() * scoring.AddUpSpeed);
        float next = std::min(static_cast<float>(step), score);
        if (next <= scoring._internalScore) next = std::nextafter(scoring._internalScore, score);
        scoring._internalScore = next;
    } else {
        scoring._internalScore = score;
    }
    if (scoring._internalScore == score && scoring.HasScoreBump) {
        if (scoring.ScoreAnimation) scoring.ScoreAnimation->SetBool(scoring.Anim_ScoreBump, true);
        Write(scoring.ScoreUITextDuplicate, GameTexts::Score(score, scoring.ScoreFormat));
    }
    Write(scoring.ScoreUIText, GameTexts::Score(scoring._internalScore, scoring.ScoreFormat));
    if (scoring.UseScoreCounter) {
        const std::string counter = fmt::format("{}x", scoring._scoreCounter);
        Write(scoring.SCounterUIText, counter);
        Write(scoring.SCounterUITextDuplicate, counter);
    }
    scoring._internalLastScore = score;
}

void MiniGame::ScoreSampleStep() {
    IntUpdateStats += Time::Delta();
    if (IntUpdateStats < GameStats::ScoreProgressStep) return;
    IntUpdateStats -= GameStats::ScoreProgressStep;
    if (const Ref<PlayerStats> stats = Stats()) stats->scoreProgress.push_back(RoundToInt(GlobalScore()));
}

}  // namespace hoplark
