// The frame's work while a game is in play: the clock, the score and its display, the multipliers and the cheer
// meter.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/GameTexts.h"
#include "minigame/game/MiniGame.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

void Write(const Ref<Label>& label, const std::string& text) {
    if (label) label->Text = text;
}

// An animator that is missing or not live is skipped, so callers need no check of their own.
void Play(const Ref<Animator>& animation, std::string_view state) {
    if (animation && animation->IsLive()) animation->Play(state);
}

/// The cheer tiers: the meter's fill in per cent above which each factor holds.
float CheerFactor(float percent) {
    // Tested from the top down, and each bound belongs to the tier beneath it: exactly 90 gives 2,
    // exactly 50 gives 1.5 and exactly 20 gives 1.
    if (percent > 90) return 3;
    if (percent > 50) return 2;
    if (percent > 20) return 1.5f;
    return 1;
}

CheeringSpectator* SpectatorOn(const Ref<Node>& node) {
    if (!node) return nullptr;
    for (const Ref<Component>& component : node->GetAll()) {
        if (auto* spectator = dynamic_cast<CheeringSpectator*>(component.Get())) return spectator;
    }
    return nullptr;
}

}  // namespace

// A multiplier of 0 counts as unset, both the running one and the one passed in. With a running
// multiplier of 2, a unique one of 3 and 100 points, the score grows by 500 when multipliers add
// up and by 600 when they multiply.
void MiniGame::AddScore(float Score, float UniqueMultiplier) {
    float multiplier = CurrentMultiplier();
    if (multiplier == 0) multiplier = 1;
    if (UniqueMultiplier != 0) {
        multiplier = Scoring.SoftMultiplier ? multiplier + UniqueMultiplier : multiplier * UniqueMultiplier;
    }
    SecuredFields::SetFloat("GlobalScore", GlobalScore() + multiplier * Score);
}

// The time is only queued in AddTime here; ClockStep feeds it into a countdown bit by bit. Grants
// add up in the queue, while currentBonus holds just the latest one.
void MiniGame::TransferBonusTime(float bonusTime, std::string message) {
    currentBonus = bonusTime;
    AddTime += bonusTime;
    const std::string text = fmt::format("+{} {}", GameTexts::Short(bonusTime), message);
    Write(Timing.BonusTimeEventText, text);
    Write(Timing.BonusTimeEventTextDup, text);
}

void MiniGame::ClearBoardPush() {
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("ZoneCleared");
    // Counted before the text is made, so the first clear reads "Zone 1 Cleared!".
    ++Timing.ZoneCount;
    const std::string text = fmt::format("Zone {} Cleared!", Timing.ZoneCount);
    Write(Timing.ClearZoneEventText, text);
    Write(Timing.CleareZoneEventTextDup, text);
    FireEvent(FlumboEventTriggerType::ClearBoard);
    Start(BonusTimeSequence());
}

Routine MiniGame::BonusTimeSequence() {
    co_await Seconds(Timing.ClearBoardSequenceTime);
    // Looked at after the wait, so a bonus granted while the clear message is showing still sets
    // off the event.
    if (currentBonus > 0) FireEvent(FlumboEventTriggerType::BonusTime);
}

// The order matters for the cheer: SetMultiplier runs before ScoreContainer, so a change of cheer
// tier reaches the multiplier one step later. If ClockStep ends the game, the rest of this step
// still runs.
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
    // StartTime is loaded on the first tick, so seconds added to it before then, as
    // AddOutfitStartTime does, count in full. Later changes to StartTime no longer reach the
    // clock.
    if (!timing.FirstTime) {
        Play(timing.TimerAnimation, timing.Anim_Appear);
        timing.SetInternalTime(timing.StartTime);
        timing.FirstTime = true;
    }
    float clock = timing._internalTime();
    const float frame = Time::Delta();
    // A stopwatch only counts up: it neither warns nor ends the game, and it leaves the AddTime
    // queue alone.
    if (timing.TimingType == cTiming::eTimingType::StopWatch) {
        clock += frame;
    } else if (timing.TimingType == cTiming::eTimingType::CountDown) {
        // Queued bonus time runs in at `AddTimeSteps` seconds for every second of play.
        float feed = 0;
        if (AddTime != 0) {
            // With a frame of 0.02 s and 15 steps, at most 0.3 s is fed in, so the clock rises by
            // 0.28 s in that frame. A queue holding only 0.1 s is emptied at once, and a negative
            // queue is also taken whole.
            const float most = frame * timing.AddTimeSteps;
            feed = AddTime > most ? most : AddTime;
            AddTime -= feed;
        }
        clock -= frame - feed;
        if (clock <= 0 && !timing.TimeUp) {
            if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySound2D("TimeEnd", 1);
            Play(timing.TimerAnimation, timing.Anim_End);
            timing.TimeUp = true;
            // Stored before TimesUp, so that whatever its event sets off reads the expired clock
            // and not the last frame's value.
            timing.SetInternalTime(clock);
            TimesUp();
        } else if (clock <= timing.CriticalTime && !timing.Warning) {
            Play(timing.TimerAnimation, timing.Anim_Warning);
            // The flag makes each animation play once per crossing. When bonus time lifts the
            // clock back above CriticalTime, the branch below plays the normal animation and arms
            // the warning again.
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
    // The panel is the animator's node if there is one, else the label's. While it is missing or
    // inactive the shown score stands still, and it catches up once the panel is active.
    const Ref<Node> panel = scoring.ScoreAnimation ? Ref<Node>(scoring.ScoreAnimation->Owner())
                            : scoring.ScoreUIText  ? Ref<Node>(scoring.ScoreUIText->Owner())
                                                   : Ref<Node>();
    if (!panel || !panel->IsActive()) return;
    if (!scoring.FirstTime) {
        Play(scoring.ScoreAnimation, scoring.Anim_Appear);
        scoring.FirstTime = true;
    }
    // Cleared on each step, so a bump set below lasts until the next call.
    if (scoring.ScoreAnimation) scoring.ScoreAnimation->SetBool(scoring.Anim_ScoreBump, false);

    const float score = GlobalScore();
    if (scoring._internalScore == score) return;
    if (LerpToScore && score > scoring._internalScore) {
        // Rounding up makes the chase end: interpolation alone would creep towards the score
        // without reaching it. From 0 towards 100 at speed 4 and a frame of 0.02 s the display
        // shows 8, and from 99 it goes straight to 100. Should rounding pass a score with a
        // fraction, the next step takes the other branch and sets it exactly.
        scoring._internalScore = std::ceil(Lerp(scoring._internalScore, score, Time::Delta() * scoring.AddUpSpeed));
    } else {
        scoring._internalScore = score;
    }
    // The bump and the duplicate label wait until the shown score has caught up, so a run of quick
    // gains ends in one bump.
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
    // Subtracting the step, rather than starting from zero, keeps the remainder, so the samples do
    // not drift. One call adds at most one sample, even after a long frame.
    IntUpdateStats -= GameStats::ScoreProgressStep;
    if (const Ref<PlayerStats> stats = Stats()) stats->scoreProgress.push_back(RoundToInt(GlobalScore()));
}

void MiniGame::SetMultiplier() {
    const bool soft = Scoring.SoftMultiplier;
    // Starts from the neutral value of the sum or of the product. Entries of 2 and 3 give 5 when
    // added and 6 when multiplied.
    float combined = soft ? 0 : 1;
    for (size_t i = 0; i < Multiplier.size();) {
        cMultiplier& entry = Multiplier[i];
        if (!entry.intInfinite) {
            // A timed entry without a factor holds the multiplier as it is, for as long as it stays.
            if (entry.Multiplier <= 0) return;
            entry.intTIme -= Time::Delta();
            if (entry.intTIme <= 0) {
                // The next entry moves into this place, so the index must not advance after an
                // erase.
                Multiplier.erase(Multiplier.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        combined = soft ? combined + entry.Multiplier : combined * entry.Multiplier;
        ++i;
    }
    // With soft multipliers an empty list sums to 0, which would wipe out the score gained; it
    // counts as 1 instead.
    if (combined == 0) combined = 1;
    if (CheerMeter.UseCheerMeter) {
        const float cheer = CheerMeter._totalCheerMultiply;
        // One is taken off the cheer factor when adding, so that a factor of 1 changes nothing.
        // Entries summing to 5 with a cheer of 1.5 give 5.5; a product of 6 becomes 9.
        combined = soft ? combined + (cheer - 1) : combined * cheer;
    }
    SecuredFields::SetFloat("CurrentMultiplier", combined);
}

// A step either fills the meter or drains it, never both. Points beyond containerMaxSize are lost,
// and a frozen game holds the fill where it is.
void MiniGame::ScoreContainer() {
    cCheerMeter& meter = CheerMeter;
    const float score = GlobalScore();
    bool scored = false;
    if (score > meter.lastScore) {
        float gain = score - meter.lastScore;
        // The meter measures the player's pace, not the cheer's own reward.
        if (!meter.UseProcentage && meter._totalCheerMultiply > 0) gain /= meter._totalCheerMultiply;
        meter.containerSize = std::min(meter.containerSize + gain, meter.containerMaxSize);
        scored = true;
    } else if (meter.containerSize > 0 && !IsFrozen()) {
        // Uses the percentage from the previous step. At a depleteSpeed of 6.5 a meter at 60 %
        // loses 390 points a second; below 20 % the loss stays at 130, so the meter does run
        // empty.
        const float drain = Time::Delta() * meter.depleteSpeed * std::max(meter.SuccessProcentage, 20.f);
        meter.containerSize = std::max(meter.containerSize - drain, 0.f);
    }
    // A meter with no capacity reads 0 % instead of dividing by zero.
    meter.SuccessProcentage = meter.containerMaxSize > 0 ? meter.containerSize / meter.containerMaxSize * 100 : 0;

    if (meter.UseProcentage) {
        Play(meter.BoostAnimation, "CheerBarSlideIn");
        Write(meter.BoostMultiplierText, fmt::format("{}%", RoundToInt(meter.SuccessProcentage)));
    } else {
        const float factor = CheerFactor(meter.SuccessProcentage);
        const float old = meter._totalCheerMultiply;
        if (factor > 1 && factor != old && meter.CheerMeterUp) meter.CheerMeterUp->SetActive(true);
        // The bar slides in on leaving factor 1 and out on returning to it. Both tests need the
        // old factor, so the new one is stored after them.
        if (factor > 1 && old == 1) Play(meter.BoostAnimation, "CheerBarSlideIn");
        if (factor == 1 && old > 1) Play(meter.BoostAnimation, "CheerBarSlideOut");
        meter._totalCheerMultiply = factor;
        Write(meter.BoostMultiplierText, fmt::format("{}X", RoundToInt(factor)));
    }
    if (meter.Boostbar) {
        const Vec2 range = meter.BoostBarRange;
        // Maps 0 to 100 % onto the bar's range: with 0.13 to 0.38, half full gives 0.255.
        meter.Boostbar->FillAmount = range.x + meter.SuccessProcentage / 100 * (range.y - range.x);
    }
    // Stored on every step, so after a fall in score the next gain is measured from the lower
    // value.
    meter.lastScore = score;
    if (scored && meter.UseCheerNPS) CheerDistibutor();
}

void MiniGame::CheerDistibutor() {
    const std::vector<Ref<Node>>& crowd = CheerMeter.CheerNPCs;
    const int count = static_cast<int>(crowd.size());
    const float percent = CheerMeter.SuccessProcentage;
    // At 50 % a crowd of 8 sends 4 cheering. A share of 100 % or more skips the draw below, and
    // everyone is chosen.
    const int cheering = RoundToInt(percent / 100 * static_cast<float>(count));
    if (cheering <= 0) return;
    std::vector<int> chosen(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) chosen[static_cast<size_t>(i)] = i;
    if (cheering < count) {
        // A fair draw without repeats: the first `cheering` places of a partial shuffle.
        for (int i = 0; i < cheering; ++i)
            std::swap(chosen[static_cast<size_t>(i)], chosen[static_cast<size_t>(Dice().Range(i, count))]);
        chosen.resize(static_cast<size_t>(cheering));
    }
    for (const int index : chosen) {
        // A chosen node without a CheeringSpectator is skipped and not replaced, so fewer may
        // cheer than were drawn.
        if (CheeringSpectator* spectator = SpectatorOn(crowd[static_cast<size_t>(index)])) spectator->DoCheer(percent);
    }
}

}  // namespace hoplark
