/*
 * Runs the chain game as a state machine stepped by `OnFrame`: `PlayFrame` while in play,
 * `EndFrame` once the state is `EndState`, and neither after that. Swipes arrive separately
 * through `SwipedScreen`, which adds tricks to `CurrentTricks` in play and only stores `LastSwipe`
 * over the pit. Both swipes and landings can call `BreakChain`, which banks the chain while its
 * entries are still there. `EndFrame` waits for a swipe or for the avatar's arrival and hands over
 * to the `SlamDown` routine, which moves the avatar itself, restores the global time scale and
 * sets `GameOver`.
 */
#include "games/zevodarud/FoamFlips.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Label.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/throwing/TimeBehavior.h"

namespace hoplark {
namespace {

constexpr float kLandedBelow = 1.2f;        ///< metres above the bed under which the jump counts as landed
constexpr float kSwipesAgainAbove = 0.5f;   ///< metres above the bed from which swipes count again
constexpr float kNoTrickWeakening = 1.5f;   ///< a jump without a trick divides the next bounce's force by this
constexpr float kFullTrick = 100;           ///< per cent
constexpr float kHalfTrick = 50;            ///< per cent: a trick ended here leaves the next bounce as it was
constexpr float kSplashSeconds = 3;         ///< how long a copied splash lives, which outlasts its particles
const Vec3 kHoverTurn{0, 315, 0};           ///< the avatar's heading over the pit, in degrees
constexpr float kSlamCameraSeconds = 0.5f;  ///< game seconds, which slow motion stretches
constexpr const char* kSlamState = "Slam";  ///< the avatar's pose as it slams down
constexpr float kSlamFade = 0.12f;          ///< seconds

/// Rounds half to even, as every whole-number score of the game does.
float Whole(float value) {
    // `nearbyint` follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4, where `std::round` would give 3 and 4.
    return std::nearbyint(value);
}

}  // namespace

void FoamFlips::cInterface::Describe(Schema<cInterface>& type) {
    // The labels that go with registered nodes, `TrickTimingImage` and the lists of copies are
    // left out, so they start empty. `ChainScore` tests `CurrentScoreText` for that reason.
    type.Field("Multiplier", &cInterface::Multiplier)
        .Field("CurrentScore", &cInterface::CurrentScore)
        .Field("UseScoreList", &cInterface::UseScoreList)
        .Field("prevScoreDup", &cInterface::prevScoreDup)
        .Field("GridPanel", &cInterface::GridPanel)
        .Field("UseTrickTimingColor", &cInterface::UseTrickTimingColor)
        .Field("TrickTimingAlpha", &cInterface::TrickTimingAlpha)
        .Field("TrickTimingObject", &cInterface::TrickTimingObject)
        .Field("TrickListObject", &cInterface::TrickListObject)
        .Field("CurrentTrickName", &cInterface::CurrentTrickName)
        .Field("prevTrickDup", &cInterface::prevTrickDup)
        .Field("SwipeStatus", &cInterface::SwipeStatus)
        .Field("StatusObject", &cInterface::StatusObject)
        .Field("StatusText", &cInterface::StatusText)
        .Field("StatusProcentage", &cInterface::StatusProcentage)
        .Field("StatusTime", &cInterface::StatusTime)
        .Field("MultiTrickObject", &cInterface::MultiTrickObject)
        .Field("MultiTrickTime", &cInterface::MultiTrickTime)
        .Field("MultiplierTrickTime", &cInterface::MultiplierTrickTime)
        .Field("ChainBrokenObject", &cInterface::ChainBrokenObject)
        .Field("ChainMaxObject", &cInterface::ChainMaxObject)
        .Field("ChainScreenTime", &cInterface::ChainScreenTime);
}

void FoamFlips::Describe(Schema<FoamFlips>& type) {
    // Only settings and scene references are registered. The chain, its counters and the display's
    // own state start from their defaults in the header.
    type.Base<MiniGame>()
        .Field("Tricks", &FoamFlips::Tricks)
        .Field("SwipeStatus", &FoamFlips::SwipeStatus)
        .Field("JumpStatus", &FoamFlips::JumpStatus)
        .Field("Interface", &FoamFlips::Interface)
        .Field("GameType", &FoamFlips::GameType)
        .Field("DifficultyModes", &FoamFlips::DifficultyModes)
        .Field("MaxCombo", &FoamFlips::MaxCombo)
        .Field("BreakChainProcentage", &FoamFlips::BreakChainProcentage)
        .Field("ButtonBashTimeError", &FoamFlips::ButtonBashTimeError)
        .Field("NoSwipeWhenLand", &FoamFlips::NoSwipeWhenLand)
        .Field("UseSwipeStatus", &FoamFlips::UseSwipeStatus)
        .Field("SwipeSpeedAnimation", &FoamFlips::SwipeSpeedAnimation)
        .Field("SpeedRange", &FoamFlips::SpeedRange)
        .Field("SwipeArea", &FoamFlips::SwipeArea)
        .Field("ReleaseTimeDistance", &FoamFlips::ReleaseTimeDistance)
        .Field("SlamEndPosError", &FoamFlips::SlamEndPosError)
        .Field("HoverSlamPosition", &FoamFlips::HoverSlamPosition)
        .Field("EndPositionsParent", &FoamFlips::EndPositionsParent)
        .Field("LastSwipeMessage", &FoamFlips::LastSwipeMessage)
        .Field("LastSwipeTimeBar", &FoamFlips::LastSwipeTimeBar)
        .Field("SlamSplash", &FoamFlips::SlamSplash)
        .Field("SlamCamera", &FoamFlips::SlamCamera)
        .Field("SwipeHint", &FoamFlips::SwipeHint)
        .Field("HintAfterJumps", &FoamFlips::HintAfterJumps);
}

// The lookup is repeated on each call until it finds a controller, then the stored reference is
// used. The result can be null, so callers test it, except `Landing`, which `PlayFrame` calls only
// after its own test.
PlayerControllerTrickJump* FoamFlips::Controller() {
    if (!trickController_) trickController_ = PlayerControllerTrickJump::GetInstance();
    return trickController_.Get();
}

void FoamFlips::OnCreate() {
    MiniGame::OnCreate();
    useEndState = true;
    EndJumpType = eEndJumpType::Given;
    // This target only serves the end jump when there is no `HoverSlamPosition`; `StartSlam` draws
    // another one for the slam itself.
    EndLocation = EndPosition();
    SetMode();
    PrepareDisplay();
    if (LastSwipeMessage) LastSwipeMessage->SetActive(false);
}

void FoamFlips::OnDestroy() {
    // A slam cut short by leaving the scene must not leave the next one in slow motion.
    if (Time::Scale() != 1) Time::SetScale(1);
    MiniGame::OnDestroy();
}

void FoamFlips::SetMode() {
    // A scene may give each difficulty its own mode; without, every difficulty plays the scene's one.
    if (DifficultyModes.size() == 3) {
        // The clamp keeps the index within the three entries whatever number the difficulty holds.
        GameType = DifficultyModes[static_cast<size_t>(std::clamp(static_cast<int>(_difficulty), 0, 2))];
    } else if (!DifficultyModes.empty()) {
        // Any other count, such as two modes, is reported and otherwise ignored: `GameType` keeps
        // the value it had.
        DebugLogError(fmt::format("The chain game has {} difficulty modes, not one for each of the three: it plays {}",
                                  DifficultyModes.size(),
                                  GameType == eGameType::TimeBased ? "TimeBased" : "ChainBased"));
    }
    const bool timed = GameType == eGameType::TimeBased;
    Timing.TimingType = timed ? cTiming::eTimingType::CountDown : cTiming::eTimingType::Disabled;
    // The lambda is generic because the displays are references to different component types; an
    // unbound one is skipped. Clock and score are shown in timed play only.
    const auto show = [timed](const auto& display) {
        if (display) display->Owner().SetActive(timed);
    };
    show(Timing.TimeUIText);
    show(Timing.TimerAnimation);
    show(Scoring.ScoreUIText);
    show(Scoring.ScoreAnimation);
}

Vec3 FoamFlips::EndPosition() {
    // Without targets the slam ends at the hover point, and without that at the origin, so callers
    // get a usable position in each case.
    if (!EndPositionsParent || EndPositionsParent->ChildCount() == 0) {
        return HoverSlamPosition ? HoverSlamPosition->Position() : Vec3(0);
    }
    const int pick = Dice().Range(0, EndPositionsParent->ChildCount());
    return EndPositionsParent->Child(pick)->Position();
}

float FoamFlips::CheckTrickEnding() {
    const PlayerControllerTrickJump* controller = Controller();
    if (!controller || !controller->AvatarAnimation) return kFullTrick;
    // The avatar's machine tags the states of its tricks; the jump, the fall and the landing count as played out.
    const AnimatorStateInfo state = controller->AvatarAnimation->CurrentState(0);
    // `NormalizedTime` is a fraction of the clip, so 0.37 gives 37. It can go past 1 when a state
    // plays on, which is why users of this value cap it at `kFullTrick` before scoring.
    return state.IsTag("Trick") ? state.NormalizedTime * 100 : kFullTrick;
}

float FoamFlips::ScaledByPrecision(float points, const cCurrentTricks& entry) const {
    return UseSwipeStatus ? Whole(points * entry.SwipeInfo.PerfectionRate / 100) : points;
}

float FoamFlips::LiveScore(const cCurrentTricks& entry, float progress) const {
    const Vec2 range = entry.TrickInfo.ScoreRange;
    // With a `ScoreRange` of 100 to 200, a trick at 50 per cent is worth 150, and a swipe
    // precision of 80 per cent makes that 120. The cap keeps a clip that plays on from scoring
    // above the range.
    const float share = std::min(progress, kFullTrick) / 100;
    return ScaledByPrecision(Whole(range.x + share * (range.y - range.x)), entry);
}

void FoamFlips::SetEndOfTrick(cCurrentTricks& Trick, bool SetPrevious, float LastTrickProcentage) {
    if (SetPrevious && CurrentTricks.empty()) return;
    // With `SetPrevious` the result is written to the chain's newest entry and `Trick` is the
    // incoming swipe, which is not in the chain yet. Otherwise `Trick` itself is ended.
    cCurrentTricks& ended = SetPrevious ? CurrentTricks.back() : Trick;
    cTrickEnding ending;
    ending.PerfectionRate = std::min(LastTrickProcentage, kFullTrick);
    ending.EndScore = LiveScore(ended, LastTrickProcentage);
    const cCondition* band = nullptr;
    if (LastTrickProcentage < kFullTrick) {
        band = BandFor(JumpStatus, Trick.SwipeInfo.PerfectionRate);
    } else if (!JumpStatus.empty()) {
        // A trick played to its end takes the last band, the highest one since the bands are
        // sorted by rising `range`.
        band = &JumpStatus.back();
    }
    if (band) {
        ending.StatusDisplayName = band->StatusDisplayName;
        ending.StatusColor = band->statusColor;
        if (UseSwipeStatus) ending.StatusColor = Lerp(band->statusColor, ended.SwipeInfo.StatusColor, 0.5f);
    }
    ended.TrickEnding = ending;
}

float FoamFlips::ChainScore() {
    if (!Interface.UseScoreList) {
        // Without the score list the sum is read back from the label's text, so the label has to
        // hold a plain number; text that does not start with one counts as 0.
        return Interface.CurrentScoreText ? std::strtof(Interface.CurrentScoreText->Text.c_str(), nullptr) : 0;
    }
    const float progress = CheckTrickEnding();
    float score = 0;
    for (const cCurrentTricks& entry : CurrentTricks) {
        // Ended tricks keep the points fixed at their end. Only an entry without an ending uses
        // the progress of the animation playing now.
        score += entry.TrickEnding ? entry.TrickEnding->EndScore : LiveScore(entry, progress);
    }
    return score;
}

void FoamFlips::BreakChain() {
    // An empty chain is left alone, so `Landing` can call this after each jump without a trick and
    // nothing is banked or ended.
    if (CurrentTricks.empty()) return;
    ChainBroken = true;
    brokenLength_ = static_cast<int>(CurrentTricks.size());
    // Tricks beyond the first of a jump count twice, through `MultiJump`. Four tricks thrown as
    // two in each of two jumps give 4 + 2 = 6, so a sum of 400 banks 400 * 36 = 14400.
    // `brokenLength_` holds the plain 4.
    const auto length = static_cast<float>(CurrentTricks.size() + static_cast<size_t>(MultiJump));
    AddScore(ChainScore() * length * length, 0);
    const float progress = CheckTrickEnding();
    if (GameType == eGameType::ChainBased) {
        GameState = eGameStates::EndState;
        UIDisplay(progress);
    } else {
        // The display is updated before the chain is cleared, so it still sees the broken chain's
        // entries. `ChainBased` play keeps the entries.
        UIDisplay(progress);
        CurrentTricks.clear();
    }
    MultiJump = 0;
}

void FoamFlips::SwipedScreen(const SwipeInfo& info) {
    if (GameState == eGameStates::EndState) {
        // Over the pit the swipe only sets the slam's power. The guard after a landing is play's: a chain broken by
        // a landing would otherwise leave the last swipe unheard.
        LastSwipe = info;
        return;
    }
    if ((NoSwipeWhenLand && isFalling) || GameState != eGameStates::Play || Tricks.empty()) return;
    cCurrentTricks entry = ReadSwipe(info, Tricks, SwipeStatus);

    if (!CurrentTricks.empty()) {
        const float progress = CheckTrickEnding();
        // A trick that got far enough has its points fixed here, before `BreakChain` adds up the
        // chain. One cut off earlier stays without an ending and is counted at its live progress.
        if (progress >= BreakChainProcentage) SetEndOfTrick(entry, true, progress);
        // With the default `MaxCombo` of 15 it is the sixteenth swipe that breaks a full chain. A
        // swipe also breaks it up to and including 0.4 seconds after the last one: after a trick
        // at 10.0, one at 10.3 does. In `TimeBased` play the same swipe then opens the next chain.
        if (static_cast<int>(CurrentTricks.size()) >= MaxCombo || progress < BreakChainProcentage ||
            Time::Now() <= LastTrickTime + ButtonBashTimeError) {
            BreakChain();
        }
    }

    if (PlayerControllerTrickJump* controller = Controller()) {
        if (controller->AvatarAnimation) {
            // A `NormalizedSpeed` of 0.5 with the default range gives 0.8 + 0.5 * 0.4 = 1.0. The
            // next landing sets the speed back to 1.
            controller->AvatarAnimation->Speed =
                SwipeSpeedAnimation.x + info.NormalizedSpeed * (SwipeSpeedAnimation.y - SwipeSpeedAnimation.x);
        }
        controller->DoForceTrick(entry.TrickInfo.AnimationSlot);
    }
    LastTrickTime = Time::Now();
    idleJumps_ = 0;
    // The hint that pops up at the start must not stay under the chain's banners.
    if (SwipeHint && SwipeHint->CurrentState(0).IsName("Show")) SwipeHint->SetTrigger("Hide");
    // The first trick of a jump only raises `SessionJump` to 1; from the second on `MultiJump`
    // grows too. `SessionJump` goes back to 0 at a landing, not when a chain breaks.
    if (++SessionJump > 1) ++MultiJump;
    CurrentTricks.push_back(std::move(entry));
}

void FoamFlips::OnFrame() {
    if (IsPaused() || !SceneFadeDone) return;
    StartThemeInIntro();
    MiniGame::OnFrame();
    // Called in each state, so that the hint's "Idle" goes false as soon as play is over.
    ShowHint();
    if (GameState == eGameStates::EndState) {
        EndFrame();
    } else if (GameState == eGameStates::Play) {
        PlayFrame();
    }
}

void FoamFlips::PlayFrame() {
    // Read once before the landing is handled, so the landing and the display below judge the
    // trick by the same progress.
    const float progress = CheckTrickEnding();
    if (PlayerControllerTrickJump* controller = Controller()) {
        const float height = controller->DistanceBetweenFloor;
        // `isLanded` makes this run once per bounce: it stays set while the avatar is low and is
        // cleared only from `kLandedBelow` upwards.
        if (height < kLandedBelow && !isLanded) {
            isLanded = true;
            isFalling = true;
            if (controller->AvatarAnimation) controller->AvatarAnimation->Speed = 1;
            Landing(progress);
            // Cleared after `Landing`, which reads it to tell whether the jump had a trick.
            SessionJump = 0;
        } else if (height >= kLandedBelow) {
            isLanded = false;
        }
        if (isLanded && height > kSwipesAgainAbove) isFalling = false;
    }
    // The landing may have ended the game, whose display then stays as the break left it.
    if (GameState != eGameStates::Play) return;
    UIDisplay(progress);
    if (Interface.UseTrickTimingColor) {
        UIColorDisplay(progress);
    } else if (Interface.TrickTimingObject) {
        Interface.TrickTimingObject->SetActive(false);
    }
}

void FoamFlips::Landing(float progress) {
    PlayerControllerTrickJump* controller = Controller();
    if (SessionJump == 0) {
        ++idleJumps_;
        BreakChain();
        // An up force of 9 becomes 6 after one jump without a trick.
        controller->SetUpForce(controller->UpForce() / kNoTrickWeakening);
        return;
    }
    if (!CurrentTricks.empty()) SetEndOfTrick(CurrentTricks.back(), false, progress);
    // A trick cut off early weakens the next bounce; one played out gives it its whole force back.
    const float most = controller->JumpPower1st;
    // With a `JumpPower1st` of 10, a trick at 20 per cent costs (50 - 20) / 50 * 10 = 6. At 50 per
    // cent nothing changes, and at 75 the value is -5, which gives 5 back. The clamp below keeps
    // the force between 0 and `JumpPower1st`.
    const float weakening = (kHalfTrick - std::min(progress, kFullTrick)) / kHalfTrick * most;
    controller->SetUpForce(std::clamp(controller->UpForce() - weakening, 0.f, most));
    // The break comes after the trick has been ended, so the banked sum uses its fixed points.
    if (progress < BreakChainProcentage) BreakChain();
}

void FoamFlips::EndFrame() {
    PlayerControllerTrickJump* controller = Controller();
    // The end jump, the event and the camera move are started once; later frames only watch for a
    // swipe or for the arrival.
    if (!endStarted_) {
        endStarted_ = true;
        interuptEnding = true;
        if (controller) {
            controller->SetUpForce(controller->JumpPower1st);
            controller->EndJump(false, HoverSlamPosition ? HoverSlamPosition->Position() : EndLocation, kHoverTurn,
                                Vec2(0));
        }
        FireEvent(FlumboEventTriggerType::ClearGame);
        if (const Ref<MiniGameCamera> camera = gameCamera(); camera && SlamCamera) {
            camera->MoveToPose(SlamCamera, kSlamCameraSeconds, true, true, false);
        }
    }
    // A swipe is looked at before the distance, so it starts the slam at once from wherever the
    // avatar is. With the default `SpeedRange`, a speed of 0.5 gives 2 + 0.5 * 4 = 4 metres a
    // second.
    if (LastSwipe) {
        StartSlam(SpeedRange.x + LastSwipe->NormalizedSpeed * (SpeedRange.y - SpeedRange.x));
        return;
    }
    // With no avatar or hover point there is no distance to wait on, so the slam starts at the
    // lowest power and the game can still end.
    if (!controller || !controller->Avatar || !HoverSlamPosition) {
        StartSlam(SpeedRange.x);
        return;
    }
    const float distance = Distance(controller->Avatar->Position(), HoverSlamPosition->Position());
    if (distance <= SwipeArea.y) {
        if (LastSwipeTimeBar) {
            // With the default `SwipeArea`, 1.9 metres fills the bar to (1.9 - 0.6) / 2.6 = 0.5.
            // The small minimum avoids dividing by zero when both limits are equal.
            LastSwipeTimeBar->FillAmount =
                std::clamp((distance - SwipeArea.x) / std::max(SwipeArea.y - SwipeArea.x, 1e-3f), 0.f, 1.f);
        }
        if (distance > SwipeArea.x && !lastSwipeCalled_) {
            lastSwipeCalled_ = true;
            if (!swipeScreen_) swipeScreen_ = SwipeScreen::GetInstance();
            // `SlamDown` takes this override back, so it lasts only while the last swipe is
            // awaited.
            if (swipeScreen_) swipeScreen_->OverrideGameState = true;
            HideChainDisplay();
            if (LastSwipeMessage) LastSwipeMessage->SetActive(true);
        }
    }
    // Arriving without a swipe gives the weakest slam.
    if (distance <= SwipeArea.x) StartSlam(SpeedRange.x);
}

void FoamFlips::ShowHint() {
    if (!SwipeHint) return;
    // A child who swipes nothing is told again what to do. Without a clock, a chain not begun has nothing else to
    // show, so the hint stays from the start until the first trick.
    const bool idle = GameState == eGameStates::Play &&
                      (idleJumps_ >= HintAfterJumps || (GameType == eGameType::ChainBased && CurrentTricks.empty()));
    SwipeHint->SetBool("Idle", idle);
}

void FoamFlips::HideChainDisplay() {
    // The score and multiplier stay up here; `SlamDown` hides them at the end.
    const cInterface& ui = Interface;
    for (const Ref<Node>& shown : {ui.TrickTimingObject, ui.TrickListObject, ui.MultiTrickObject, ui.StatusObject,
                                   ui.ChainBrokenObject, ui.ChainMaxObject}) {
        if (shown) shown->SetActive(false);
    }
}

void FoamFlips::StartSlam(float power) {
    // Leaving `EndState` first stops `EndFrame` from running again, so only one slam is started.
    GameState = eGameStates::None;
    // The slam takes the avatar over from the end jump, wherever that has got to.
    if (PlayerControllerTrickJump* controller = Controller()) controller->ResetForEndJump = true;
    Start(SlamDown(EndPosition(), power));
}

void FoamFlips::DoingEndJump() {
    if (const Ref<TimeBehavior> slowMotion = TimeBehavior::GetInstance()) slowMotion->GotoSlowmotion(1);
}

// `toPosition` is taken by value because the routine goes on over many frames after `StartSlam`
// has returned. `Power` and `SlamEndPosError` both have to be above zero, or the loop below may
// never finish.
Routine FoamFlips::SlamDown(Vec3 toPosition, float Power) {
    if (LastSwipeMessage) LastSwipeMessage->SetActive(false);
    if (const Ref<SwipeScreen> swipes = swipeScreen_) swipes->OverrideGameState = false;
    if (const Ref<TimeBehavior> slowMotion = TimeBehavior::GetInstance()) {
        slowMotion->Direction = TimeBehavior::eDirection::None;
    }
    PlayerControllerTrickJump* controller = Controller();
    const Ref<Node> avatar = controller ? controller->Avatar : Ref<Node>();
    // A cannonball into the foam, whatever the end jump had the avatar doing.
    if (const Ref<Animator> animation = controller ? controller->AvatarAnimation : Ref<Animator>();
        animation && animation->HasState(kSlamState)) {
        animation->Speed = 1;
        animation->CrossFadeSeconds(kSlamState, kSlamFade);
    }
    if (avatar) {
        const float start = Distance(avatar->Position(), toPosition);
        const float released = start * (100 - ReleaseTimeDistance) / 100;
        const float startScale = Time::Scale();
        while (avatar && Distance(avatar->Position(), toPosition) >= SlamEndPosError) {
            const float distance = Distance(avatar->Position(), toPosition);
            if (Time::Scale() < 1 && start > released) {
                // From 4 metres with `ReleaseTimeDistance` at 50, `released` is 2. A start scale
                // of 0.2 then becomes 0.2 + (1 - (3 - 2) / 2) = 0.7 at 3 metres and reaches the
                // cap of 1 at 2.4. The test of `start` against `released` avoids dividing by zero
                // when the release distance is 0.
                Time::SetScale(std::min(startScale + (1 - (distance - released) / (start - released)), 1.f));
            }
            // In real seconds: the slam keeps its pace while time comes back from slow motion around it.
            avatar->SetPosition(MoveTowards(avatar->Position(), toPosition, Power * Time::RealDelta()));
            co_await NextFrame();
        }
    }
    // Set outright, since the loop may be skipped or end before the scale has reached 1.
    Time::SetScale(1);
    if (SlamSplash) {
        const Ref<Node> splash = SlamSplash->Copy(toPosition, kNoRotation);
        splash->SetActive(true);
        splash->Destroy(kSplashSeconds);
    }
    const cInterface& ui = Interface;
    for (const Ref<Node>& shown : {ui.Multiplier, ui.CurrentScore, ui.prevScoreDup}) {
        if (shown) shown->SetActive(false);
    }
    if (ui.GridPanel) ui.GridPanel->Owner().SetActive(false);
    // The controller is fetched again because frames have passed since the first lookup.
    if (Controller()) Controller()->EndPosition = true;
    GameState = eGameStates::GameOver;
}

Routine FoamFlips::HideObjectOverTime(Ref<Node> gObject, float Duration) {
    co_await Seconds(Duration);
    // Both tests come after the wait, since the object may have gone or been hidden in the
    // meantime.
    if (gObject && gObject->IsActive()) gObject->SetActive(false);
}

}  // namespace hoplark
