/*
 * Runs the rules of the trick game: swipes start tricks, landings bank them, and correct arrows
 * drive the cheer meter. SwipedScreen appends an entry to CurrentTricks and closes the one before
 * it; OnFrame then advances TraceTrickTime, lets LandingStep bank at touchdown and has DisplayStep
 * move the running score on through TrickProgress. DisplayStep also copies SessionJump into
 * intMultiJump, the factor LandReset multiplies by, so the landing has to be handled before the
 * display. SwipedScreen merely counts Correct and Fail, and ScoreContainer compares them with the
 * values it saw last to climb the milestones.
 */
#include "games/rezurereze/RezureReze.h"

#include <cmath>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "minigame/input/SwipeScreen.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

constexpr float kLandedBelow = 1.2f;       ///< metres above the bed under which the jump counts as landed
constexpr float kSwipesAgainAbove = 0.5f;  ///< metres above the bed from which swipes count again
constexpr float kArrowFadeSeconds = 1;
constexpr float kEffectSeconds = 2;  ///< how long a copied effect lives, which outlasts its particles
constexpr float kArrowPitchLow = 0.6f, kArrowPitchHigh = 1.4f;

struct DifficultySetting {
    float clock;
    bool onlyScoreWithArrows;
    float endlessMultiplier;
    bool floaty;  ///< a lighter, slower bounce with more time for a trick
};

DifficultySetting SettingFor(GameDifficulty difficulty) {
    switch (difficulty) {
        case GameDifficulty::Medium: return {30, false, 2.25f, false};
        case GameDifficulty::Hard: return {30, true, 3.0f, false};
        // Catches every difficulty other than Medium and Hard, and is the one setting with the
        // floaty bounce.
        default: return {25, false, 1.2f, true};
    }
}

constexpr float kFloatyGravity = 26;
constexpr float kFloatyJumpSpeed = 0.7f;

/// The display's parts may leave a state out, as the cheer meter's "up" leaves out the milestone's.
void PlayIfThere(const Ref<Animator>& animation, std::string_view state) {
    if (animation && animation->IsLive() && animation->HasState(state)) animation->Play(state);
}

/// Rounds half to even, as every whole-number score of the game does.
float Whole(float value) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(value);
}

}  // namespace

// The three arrow switches are left out because SetDifficulty assigns them, and so is the running
// state of the jump.
void RezureReze::Describe(Schema<RezureReze>& type) {
    type.Base<MiniGame>()
        .Field("Tricks", &RezureReze::Tricks)
        .Field("SwipeStatus", &RezureReze::SwipeStatus)
        .Field("JumpStatus", &RezureReze::JumpStatus)
        .Field("MileStoneMultiplier", &RezureReze::MileStoneMultiplier)
        .Field("Interface", &RezureReze::Interface)
        .Field("NoSwipeWhenLand", &RezureReze::NoSwipeWhenLand)
        .Field("ButtonBashTimeError", &RezureReze::ButtonBashTimeError)
        .Field("SwipeSpeedAnimation", &RezureReze::SwipeSpeedAnimation)
        .Field("TrickTimingFailPercentage", &RezureReze::TrickTimingFailPercentage)
        .Field("HistorySize", &RezureReze::HistorySize)
        .Field("SwipeInfluence", &RezureReze::SwipeInfluence)
        .Field("TimingInfluence", &RezureReze::TimingInfluence)
        .Field("NumberOfLastTricks", &RezureReze::NumberOfLastTricks)
        .Field("StatTimeBoost", &RezureReze::StatTimeBoost)
        .Field("Arrow", &RezureReze::Arrow)
        .Field("ArrowParent", &RezureReze::ArrowParent)
        .Field("CorrectSprite", &RezureReze::CorrectSprite)
        .Field("InCorrectSprite", &RezureReze::InCorrectSprite)
        .Field("BonusTimeText", &RezureReze::BonusTimeText)
        .Field("TrailObject", &RezureReze::TrailObject)
        .Field("CheerBadge", &RezureReze::CheerBadge)
        .Field("trailLenghtRange", &RezureReze::trailLenghtRange)
        .Field("trailAlphaRange", &RezureReze::trailAlphaRange)
        .Field("TimingBubble", &RezureReze::TimingBubble)
        .Field("LandedEffect", &RezureReze::LandedEffect)
        .Field("FailedEffect", &RezureReze::FailedEffect)
        .Field("LandedSound", &RezureReze::LandedSound)
        .Field("FailedSound", &RezureReze::FailedSound);
}

// Fetches the instance on first need and again whenever the kept reference is empty. The result
// can be null, so callers test it.
PlayerControllerTrickJump* RezureReze::Controller() {
    if (!trickController) trickController = PlayerControllerTrickJump::GetInstance();
    return trickController.Get();
}

void RezureReze::OnCreate() {
    MiniGame::OnCreate();
    if (BonusTimeText) {
        if (const Ref<Node> box = BonusTimeText->Owner().Parent()) box->SetActive(false);
    }
    SetDifficulty();
    CheerMeter.UseCheerMeter = true;
    if (ArrowParent) ArrowParent->SetActive(false);
    if (Arrow) Arrow->SetActive(false);
    PrepareDisplay();
    SetItemStats();
}

// Appends to Multiplier instead of replacing an entry, so a second call would leave two endless
// multipliers in the list.
void RezureReze::SetDifficulty() {
    const DifficultySetting setting = SettingFor(_difficulty);
    Timing.TimingType = cTiming::eTimingType::CountDown;
    Timing.StartTime = setting.clock;
    if (Timing.TimeUIText) Timing.TimeUIText->Owner().SetActive(true);
    if (Timing.TimerAnimation) Timing.TimerAnimation->Owner().SetActive(true);
    if (Scoring.ScoreUIText) Scoring.ScoreUIText->Owner().SetActive(true);
    if (Scoring.ScoreAnimation) Scoring.ScoreAnimation->Owner().SetActive(true);
    UseArrows = true;
    OnlyScoreWithArrows = setting.onlyScoreWithArrows;
    UseArrowChainMeter = true;
    Multiplier.emplace_back(setting.endlessMultiplier, true);
    // Without the floaty setting the controller keeps the gravity and jump speed it already has.
    if (setting.floaty) {
        if (PlayerControllerTrickJump* controller = Controller()) {
            controller->Gravity = kFloatyGravity;
            controller->JumpSpeed = kFloatyJumpSpeed;
        }
    }
}

void RezureReze::OnFrame() {
    if (IsPaused() || !SceneFadeDone) return;
    StartThemeInIntro();
    // Taken before the base step, which may end the game; comparing the two states finds the one
    // frame in which play turned into game over.
    const bool wasPlaying = GameState == eGameStates::Play;
    MiniGame::OnFrame();
    if (wasPlaying && GameState == eGameStates::GameOver) {
        // Time ran out in this frame: the jump in the air is banked as it stands, and the display comes down.
        if (endDateTime == 0) endDateTime = Clock::Current().UnixMs();
        // The order matters: LandReset needs intMultiJump before DisplayStep lowers it to 0, and
        // DisplayStep switches the trick list on, which DisableElements then hides again.
        LandReset();
        DisplayStep();
        DisableElements();
        PlayIfThere(CheerMeter.BoostAnimation, "CheerBarSlideOut");
        if (CheerMeter.BoostMultiplierText) CheerMeter.BoostMultiplierText->Owner().SetActive(false);
        return;
    }
    if (GameState != eGameStates::Play) return;

    TraceTrickTime += Time::Delta();
    // Runs once, in the first frame of play: the arrows stay hidden through the intro, and the
    // first one is drawn here.
    if (!firstJump) {
        if (ArrowParent) ArrowParent->SetActive(true);
        SetRandomArrow();
        if (PlayerControllerTrickJump* controller = Controller();
            controller && controller->AvatarAnimation && controller->AvatarAnimation->HasParameter("NormalJump")) {
            controller->AvatarAnimation->SetTrigger("NormalJump");
        }
        PlayIfThere(CheerMeter.BoostAnimation, "CheerBarSlideIn");
        firstJump = true;
    }
    LandingStep();
    DisplayStep();
}

// Detects the touchdown as an edge: isLanded is set under 1.2 m and released only at 1.2 m or
// higher, so the frames spent near the bed bank the jump once.
void RezureReze::LandingStep() {
    PlayerControllerTrickJump* controller = Controller();
    if (!controller) return;
    const float height = controller->DistanceBetweenFloor;
    if (height < kLandedBelow && !isLanded) {
        isLanded = true;
        isFalling = true;
        trickFail = false;
        // The push for the next bounce depends on the jump just finished: one counted trick gives
        // JumpPower1st, two or more give JumpPower2th, and none leaves the force alone.
        // SessionJump must therefore be read before it is cleared.
        if (SessionJump == 1) {
            controller->SetUpForce(controller->JumpPower1st);
        } else if (SessionJump > 1) {
            controller->SetUpForce(controller->JumpPower2th);
        }
        // Clearing this does not lose the landing's factor, because LandReset multiplies by
        // intMultiJump, which keeps its value until the next DisplayStep.
        SessionJump = 0;
        LandReset();
    } else if (height >= kLandedBelow) {
        isLanded = false;
    }
    if (isLanded && height > kSwipesAgainAbove) isFalling = false;
}

// Recomputes the newest trick's points from the time since the last swipe. With a range of 100 to
// 300 and half of TrickLength gone, share is 0.5 and CurrentScore is 200. A missing controller or
// a zero length counts as fully played.
void RezureReze::TrickProgress() {
    if (CurrentTricks.empty()) return;
    const PlayerControllerTrickJump* controller = Controller();
    const float length = controller ? controller->TrickLength : 0;
    const float share = length > 0 ? std::min(TraceTrickTime / length, 1.f) : 1.f;
    CurrentTrickTimeProcentage = share * 100;
    cCurrentTricks& newest = CurrentTricks.back();
    if (!trickFail) {
        CurrentScore = newest.ScoreRange.x + share * (newest.ScoreRange.y - newest.ScoreRange.x);
    } else if (CurrentScore != 0) {
        // After a failed swipe the newest entry is closed with 0 points, so LandReset adds nothing
        // for it. Once CurrentScore is 0 this branch is not entered again.
        CurrentScore = 0;
        if (!newest.TrickEnding) newest.TrickEnding = cTrickEnding{.PerfectionRate = CurrentTrickTimeProcentage};
        newest.TrickEnding->EndScore = 0;
    }
}

// Turns one swipe into a trick entry in a fixed order: append it, close the trick before it, judge
// failure, answer the arrow, then work out its score range. After a failure trickFail turns
// further swipes away until the next landing.
void RezureReze::SwipedScreen(const SwipeInfo& info) {
    if ((NoSwipeWhenLand && isFalling) || trickFail || GameState != eGameStates::Play || Tricks.empty()) return;
    PlayerControllerTrickJump* controller = Controller();
    const float now = Time::Now();

    const cCurrentTricks entry = ReadSwipe(info, Tricks, SwipeStatus);
    ++SessionJump;
    // Appended before the reference to the earlier entry is taken below, since growing the vector
    // could leave such a reference dangling.
    CurrentTricks.push_back(entry);

    bool failed = false;
    if (CurrentTricks.size() > 1) {
        cCurrentTricks& earlier = CurrentTricks[CurrentTricks.size() - 2];
        if (!earlier.TrickEnding) earlier.TrickEnding = cTrickEnding{.PerfectionRate = CurrentTrickTimeProcentage};
        earlier.TrickEnding->EndScore = Whole(CurrentScore);
        // The first trick of a jump cannot fail, as this test needs an earlier one. With the
        // defaults a swipe fails if the earlier trick is at 49 percent, and also at 80 percent if
        // only 0.4 seconds or less have passed.
        failed = CurrentTrickTimeProcentage < TrickTimingFailPercentage || now <= LastTrickTime + ButtonBashTimeError;
    }
    const Ref<PlayerStats> stats = Stats();
    bool correct = false;
    if (failed) {
        ShowMessage(Interface.FailMessage);
        Celebrate(FailedEffect, FailedSound);
        if (controller) controller->TrickFail();
        if (stats) ++stats->tricksFailed;
        trickFail = true;
        // The failed jump falls back to a count of one, however many tricks came before.
        SessionJump = 1;
    } else {
        // Compared before UpdateArrow runs, because that call replaces CurrentArrow with the next
        // arrow. Both sides are whole degrees, so the match is exact.
        correct = UseArrows && CurrentArrow.DisSceneObject && static_cast<int>(entry.Angle) == CurrentArrow.Angle;
        if (UseArrows) UpdateArrow(correct);
        if (controller) {
            // Maps the swipe speed linearly onto the animation range: with the default 0.8 to 1.2,
            // a normalized speed of 0.5 gives 1.0 before the stat multiplier.
            const float speed =
                SwipeSpeedAnimation.x + info.NormalizedSpeed * (SwipeSpeedAnimation.y - SwipeSpeedAnimation.x);
            controller->trickSpeed = speed * statTrickSpeedMulti;
            controller->DoForceTrick(entry.TrickInfo.AnimationSlot);
        }
        if (stats) stats->AddTrick(entry.Index);
        if (!entry.TrickInfo.TrickSoundID.empty()) {
            if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed(entry.TrickInfo.TrickSoundID);
        }
        SlideInTrickName(entry.TrickInfo.TrickDisplayName);
    }

    // The first trick of a jump has no earlier trick to time against and gets full timing.
    const float timing = CurrentTricks.size() < 2 ? 1 : CurrentTrickTimeProcentage / 100;
    // Weighted mean of swipe precision and timing, scaled by variety. With weights 1 and 3,
    // precision 80 and timing 0.6 it is (0.8 + 1.8) / 4 = 0.65, so a trick worth 100 to 200 now
    // runs from 65 to 130. The two weights must not add up to zero.
    const float factor = (entry.SwipeInfo.PerfectionRate / 100 * SwipeInfluence + timing * TimingInfluence) /
                         (SwipeInfluence + TimingInfluence) * CalculateDifferentiation(correct);
    CurrentTricks.back().ScoreRange = entry.TrickInfo.ScoreRange * factor;

    // When only arrow swipes score, a swipe off the arrow is removed from the list and the count
    // is lowered. The local copy in entry stays valid after the removal.
    if (!correct && OnlyScoreWithArrows) {
        --SessionJump;
        CurrentTricks.pop_back();
    } else if (!failed) {
        // The trick just ended goes on the list, not the new one; the last trick of a jump is
        // listed by LandReset.
        if (CurrentTricks.size() > 1) AddToTrickList(CurrentTricks[CurrentTricks.size() - 2]);
        if (Interface.CurrentTrickName) {
            PlayIfThere(Interface.CurrentTrickName->Get<Animator>(), "FlippyCurrentTrickNamePushAndFade");
        }
    }

    const float pitch = Dice().Range(kArrowPitchLow, kArrowPitchHigh);
    if (const Ref<SoundPoolManager> sounds = Manager()) {
        sounds->PlaySoundPushed(correct ? "CorrectArrow" : "InCorrectArrow", SoundPoolManager::kFromLibrary, pitch);
    }
    // Correct and Fail only ever rise; ScoreContainer reads a change in them as an event.
    if (correct) {
        ++Correct;
        ++CurrentChain;
    } else {
        CurrentChain = 0;
        ++Fail;
    }
    // Restarts the clock that TrickProgress and the timing puff measure the newest trick by.
    TraceTrickTime = 0;
    spawnNewTimingParticle = true;
    LastTrickTime = now;
}

// Compares the new trick, already last in CurrentTricks, with up to NumberOfLastTricks others. If
// the others are A, A, B, B and the new one is A, r is 1 - 2/4 = 0.5; B occurs twice, so r halves
// to 0.25 and the result is 0.325. With A, A, B, C it stays at 0.5 and gives 0.55, and four times
// A gives 0.1.
float RezureReze::CalculateDifferentiation(bool GoodArrow) {
    // The minus one leaves out the new trick itself, so the very first trick finds nothing to
    // compare with and gets the full factor.
    const int available = static_cast<int>(CurrentTricks.size() + TrickHistory.size()) - 1;
    const int looked = std::min(NumberOfLastTricks, available);
    if (looked < 1 || GoodArrow) return 1;
    const int slot = CurrentTricks.back().TrickInfo.AnimationSlot;
    std::vector<int> earlier;
    // Entries of the current jump are used first, without the newest, and TrickHistory fills the
    // places that remain.
    for (size_t i = 0; i + 1 < CurrentTricks.size() && static_cast<int>(earlier.size()) < looked; ++i) {
        earlier.push_back(CurrentTricks[i].TrickInfo.AnimationSlot);
    }
    for (size_t i = 0; i < TrickHistory.size() && static_cast<int>(earlier.size()) < looked; ++i) {
        earlier.push_back(TrickHistory[i].AnimationSlot);
    }
    const auto same = static_cast<int>(std::ranges::count(earlier, slot));
    const auto otherSlot = std::ranges::find_if(earlier, [slot](int s) { return s != slot; });
    // Counts only the first differing slot that was found, not all differing tricks together.
    const int other = otherSlot == earlier.end() ? 0 : static_cast<int>(std::ranges::count(earlier, *otherSlot));
    float r = 1 - static_cast<float>(same) / static_cast<float>(looked);
    // With fewer than three tricks to compare, a repeat still lowers the factor but brings no
    // message.
    if (looked >= 3 && r <= 0.5f) {
        if (other == 2) r /= 2;
        ShowMessage(UseArrows ? Interface.ArrowMessage : Interface.DifferentiationMessage);
    }
    return 0.1f + 0.9f * r;
}

void RezureReze::LandReset() {
    // A bounce without tricks ends here, so it adds no score and leaves the history alone.
    if (CurrentTricks.empty()) return;
    float sum = 0;
    for (const cCurrentTricks& entry : CurrentTricks) {
        // An entry without an ending is still running and counts with its present points. Endings
        // of 120 and 80 plus a running 99.6 make 300, and a factor of 3 banks 900.
        sum += entry.TrickEnding ? entry.TrickEnding->EndScore : Whole(CurrentScore);
    }
    AddScore(sum * static_cast<float>(intMultiJump), 0);
    // No celebration when time ran out, since the state is already game over then.
    if (sum * static_cast<float>(intMultiJump) > 0 && GameState == eGameStates::Play)
        Celebrate(LandedEffect, LandedSound);
    SessionJump = 0;
    if (!CurrentTricks.back().Placed) AddToTrickList(CurrentTricks.back());
    // Each entry goes to the front in turn, so the newest ends up first: a jump of A then B before
    // an older X gives B, A, X.
    for (const cCurrentTricks& entry : CurrentTricks) TrickHistory.insert(TrickHistory.begin(), entry.TrickInfo);
    CurrentTricks.clear();
    // Drops the oldest tricks beyond the limit; a negative HistorySize empties the history.
    if (static_cast<int>(TrickHistory.size()) > HistorySize)
        TrickHistory.resize(static_cast<size_t>(std::max(HistorySize, 0)));
}

void RezureReze::SetRandomArrow() {
    // With no tricks the division of the circle below would divide by zero. CurrentArrow keeps its
    // old value on this path.
    if (!Arrow || DirectionTricks() == 0) return;
    // A copy keeps the template's place on the canvas and its scale.
    const Ref<Node> copy = Arrow->Copy(ArrowParent ? ArrowParent : Arrow->Parent());
    const int directions = DirectionTricks();
    // Whole-number division sets the step: eight tricks give 45 degrees, so a roll of 3 asks for
    // 135.
    CurrentArrow.Angle = Dice().Range(0, directions) * (360 / directions);
    if (const Ref<Node> pointer = copy->At("Arrow")) {
        pointer->SetLocalEuler({0, 0, -static_cast<float>(CurrentArrow.Angle)});
    }
    // Cleared first, so that a copy without a "State" child does not leave the previous arrow's
    // image behind for UpdateArrow.
    CurrentArrow.DisImage = {};
    if (const Ref<Node> state = copy->At("State")) {
        CurrentArrow.DisImage = state->Get<Image>();
        state->SetActive(false);
    }
    copy->SetActive(true);
    CurrentArrow.DisSceneObject = copy;
}

// Marks the present arrow with its result, hands it to FadeArrow and draws the next. The hand-over
// has to come first, because SetRandomArrow overwrites the reference.
void RezureReze::UpdateArrow(bool CorrectSwipe) {
    if (CurrentArrow.DisImage) {
        CurrentArrow.DisImage->Picture = CorrectSwipe ? CorrectSprite : InCorrectSprite;
        CurrentArrow.DisImage->Owner().SetActive(true);
    }
    if (CurrentArrow.DisSceneObject) Start(FadeArrow(CurrentArrow.DisSceneObject));
    SetRandomArrow();
}

Routine RezureReze::FadeArrow(Ref<Node> arrow) {
    PlayIfThere(arrow->Get<Animator>(), "FlippyArrowFadeOut");
    co_await Seconds(kArrowFadeSeconds);
    // Tested again because the arrow may have gone during the wait.
    if (arrow) arrow->Destroy();
}

// Climbs the milestones and updates the badge, label and bar. A changed Correct adds one step and
// a changed Fail empties the streak, but a milestone once reached is kept.
void RezureReze::ScoreContainer() {
    cCheerMeter& meter = CheerMeter;
    if (!Maxxed && !MileStoneMultiplier.empty()) {
        if (Correct != lastCorrect) {
            lastCorrect = Correct;
            ++intStep;
        }
        if (Fail != lastFail) {
            lastFail = Fail;
            intStep = 0;
        }
        const cMileStoneMultiplier& milestone = MileStoneMultiplier[static_cast<size_t>(CurrentMileStone)];
        // The streak must exceed Chained: with 3 the bar is full after the third correct arrow and
        // the fourth reaches the milestone.
        if (intStep > milestone.Chained) {
            ++CurrentMileStone;
            intStep = 0;
            meter._totalCheerMultiply = milestone.Multiplier;
            if (meter.CheerMeterUp) {
                meter.CheerMeterUp->SetActive(true);
                PlayIfThere(meter.CheerMeterUp->Get<Animator>(), "BoardClearedAnim");
            }
            // Maxxed closes the block above for good, which keeps CurrentMileStone from being used
            // as an index past the end.
            if (CurrentMileStone >= static_cast<int>(MileStoneMultiplier.size())) {
                Maxxed = true;
                meter.SuccessProcentage = 100;
            } else {
                meter.SuccessProcentage = 0;
            }
        } else {
            meter.SuccessProcentage =
                static_cast<float>(intStep) / static_cast<float>(std::max(milestone.Chained, 1)) * 100;
        }
    }
    std::string text;
    if (CurrentMileStone > 0) text = fmt::format("{}{}", Maxxed ? "Max" : "x", meter._totalCheerMultiply);
    if (meter.BoostMultiplierText) meter.BoostMultiplierText->Text = text;
    // Before the first milestone the label is empty, and a bare disc would look like a hole in the bar.
    if (CheerBadge) CheerBadge->SetActive(!text.empty());
    if (meter.Boostbar) {
        const float target =
            meter.BoostBarRange.x + (meter.BoostBarRange.y - meter.BoostBarRange.x) * meter.SuccessProcentage / 100;
        // Eases towards the target by a share of the gap: at 60 frames a second that is a tenth of
        // it per frame.
        meter.Boostbar->FillAmount = Lerp(meter.Boostbar->FillAmount, target, Time::Delta() * 6);
    }
    // Swipes come between two of these steps, from whichever side of the game the swipe area stands.
    const bool counted = Correct != cheeredCorrect_;
    cheeredCorrect_ = Correct;
    if (counted && meter.UseCheerNPS) CheerDistibutor();
}

// Holds the score back until the controller reports EndPosition, or until errorEndScoreTime has
// passed so that the ending cannot hang. The controller is fetched anew each frame since it may
// vanish during a wait.
Routine RezureReze::EndDisplayScore() {
    for (PlayerControllerTrickJump* controller = Controller();
         controller && !controller->EndPosition && _errorEndTime < errorEndScoreTime; controller = Controller()) {
        _errorEndTime += Time::Delta();
        co_await NextFrame();
    }
    co_await Seconds(0.5f);
    EndVisuals.WaitForCamLerp = false;
    co_await MiniGame::EndDisplayScore();
}

// The effect needs an avatar and a template, but the sound plays without either.
void RezureReze::Celebrate(const Ref<Node>& effect, const std::string& sound) {
    if (MiniGameAvatar* avatar = Avatar(); avatar && effect) {
        const Ref<Node> copy = effect->Copy(avatar->AvatarCentre(), kNoRotation);
        copy->SetActive(true);
        copy->Destroy(kEffectSeconds);
    }
    if (sound.empty()) return;
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed(sound);
}

Routine RezureReze::HideObjectOverTime(Ref<Node> gObject, float Duration) {
    co_await Seconds(Duration);
    if (gObject && gObject->IsActive()) gObject->SetActive(false);
}

}  // namespace hoplark
