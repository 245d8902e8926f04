/*
 * Turns taps and swipes on the court into swipeList, the planned row of cells for the avatar.
 * StartUp waits for the scene fade, hands the controller over to bot control and finds the
 * starting cell; until it sets setupDone, OnFrame does nothing. During play each frame notes a
 * landing, then reads the pointer, and checks movement only if that reading left no touch or swipe
 * calculation in hand. TraceInput builds the plan over several frames, from press through drag to
 * release, and ShowPlannedPath draws it.
 */
#include "minigame/player/NavigatePushField.h"

#include <algorithm>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/CourtPositioning.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr float kUnlimited = -1;
constexpr float kSwipeGapDistance = 4.5f;  ///< metres between two swipe steps that the path fill bridges
constexpr float kInstantChargeSpeed = 800;

}  // namespace

void NavigatePushField::Describe(Schema<NavigatePushField>& type) {
    type.Base<DebugBehaviour>()
        .Field("canSwipe", &NavigatePushField::canSwipe)
        .Field("swipeDistanceError", &NavigatePushField::swipeDistanceError)
        .Field("swipeTraceDistance", &NavigatePushField::swipeTraceDistance)
        .Field("relativeHitPoint", &NavigatePushField::relativeHitPoint)
        .Field("doubleTapGroundPound", &NavigatePushField::doubleTapGroundPound)
        .Field("waitForMiniGamePlay", &NavigatePushField::waitForMiniGamePlay)
        .Field("doubleTapTime", &NavigatePushField::doubleTapTime)
        .Field("chargeHeight", &NavigatePushField::chargeHeight)
        .Field("fieldOfInterest", &NavigatePushField::fieldOfInterest)
        .Field("aggressiveFOI", &NavigatePushField::aggressiveFOI)
        .Field("handleOtherPlayers", &NavigatePushField::handleOtherPlayers)
        .Field("singleTapParticle", &NavigatePushField::singleTapParticle)
        .Field("doubleTapParticle", &NavigatePushField::doubleTapParticle)
        .Field("errorHeight", &NavigatePushField::errorHeight)
        .Field("trailObject", &NavigatePushField::trailObject)
        .Field("trailHeight", &NavigatePushField::trailHeight)
        .Field("followTrail", &NavigatePushField::followTrail)
        .Field("audioRangeSinglePitch", &NavigatePushField::audioRangeSinglePitch)
        .Field("audioRangeDoublePitch", &NavigatePushField::audioRangeDoublePitch)
        .Field("progressivePitch", &NavigatePushField::progressivePitch)
        .Field("pitchGrowStrenght", &NavigatePushField::pitchGrowStrenght)
        .Field("chainTaps", &NavigatePushField::chainTaps)
        .Field("chainTapHistory", &NavigatePushField::chainTapHistory)
        .Field("CellStateTransitionTime", &NavigatePushField::CellStateTransitionTime)
        .Field("poundRadius", &NavigatePushField::poundRadius)
        .Field("errorChargeTime", &NavigatePushField::errorChargeTime)
        .Field("playerController", &NavigatePushField::playerController)
        .Action("GroundPoundedByOtherPlayer", &NavigatePushField::GroundPoundedByOtherPlayer);
}

Ref<MiniGame> NavigatePushField::miniGame() {
    // The flag holds even when no game was found, so the first call settles the answer for the
    // life of this object.
    if (!miniGameFetched_) {
        miniGame_ = MiniGame::GetInstance();
        miniGameFetched_ = true;
    }
    return miniGame_;
}

void NavigatePushField::OnStart() {
    // A controller that was assigned stays; the one on this node is only the fallback.
    if (!playerController) playerController = Owner().Get<PlayerController>();
    Start(StartUp());
}

Routine NavigatePushField::StartUp() {
    if (waitForMiniGamePlay) {
        while (miniGame() && !miniGame()->SceneFadeDone) co_await NextFrame();
    }
    // Leaving here keeps setupDone false, so OnFrame stays idle from then on.
    if (!playerController) {
        Log::Warning("{} has no PlayerController to steer", Owner().Name());
        co_return;
    }
    // The controller's own court comes first, and the scene's placer is used only without one.
    court_ = playerController->Court ? playerController->Court : CourtPlacer::GetInstance();
    soundPoolManager = SoundPoolManager::GetInstance();
    cam = Camera::Main();
    // The settings go in before SetEnabled, so the controller has them in place when it is
    // switched on.
    playerController->botControl = true;
    playerController->HighChargeZone = chargeHeight - 1;
    playerController->UseInstantAction = true;
    playerController->ChargeSpeed = kInstantChargeSpeed;
    playerController->SetEnabled(true);
    const courtPositionInfo start = GetClosestTrampoline(relativePlayerPosition(), kUnlimited);
    // All of these begin at the cell nearest to the avatar. With lastStartPoint equal to
    // playerIndex, a first plan made before either changes gets no extra cell in front.
    targetIndex = lastStartPoint = playerIndex = start;
    // The cell is marked as taken only if one was found, since an unset position has no index to
    // mark.
    if (handleOtherPlayers && start.isSet() && court_) {
        court_->SetCellStateAdvanced(static_cast<int>(CellState::Occupied), start.positionIndex, start.border);
    }
    HoldStartInGrid(start);
    // Set last, as it lets OnFrame use the court, the camera and the cells prepared above.
    setupDone = true;
}

bool NavigatePushField::Playing() {
    const Ref<MiniGame> game = miniGame();
    // Without a game, or when told not to wait for one, the field can always be played. Otherwise
    // a paused game counts as not playing.
    return !waitForMiniGamePlay || !game || (game->GameState == MiniGame::eGameStates::Play && !game->IsPaused());
}

void NavigatePushField::OnFrame() {
    if (!setupDone || !playerController) return;
    if (Playing()) {
        NoteLandingInGrid();
        TraceInput();
        // TraceInput clears isTouching at its start, so this test sees the present frame's touch
        // and has to come after it.
        if (!isTouching && !isCalculatingSwipe) CheckMovement();
        return;
    }
    intTapTime = 0;
    const Ref<MiniGame> game = miniGame();
    if (!game || game->GameState != MiniGame::eGameStates::GameOver) return;
    const Ref<Animator> animator = playerController->AvatarAnimation;
    // IsGameOver is raised for one frame, once the avatar has reached its end position and no
    // ground pound is running. endAnimCheck then has the following frames lower it again.
    if (endAnimCheck) {
        if (animator) animator->SetBool("IsGameOver", false);
    } else if (playerController->EndPosition && !isGroundPounding) {
        if (animator) animator->SetBool("IsGameOver", true);
        endAnimCheck = true;
    }
}

bool NavigatePushField::TracePointer(Vec3& point, Ref<Node>& hit) {
    if (!cam) cam = Camera::Main();
    // On each failure, here or below, point and hit keep their old values, so callers use them
    // only after a true result.
    if (!cam || !cam->IsEnabled() || !cam->Owner().IsActive()) return false;
    const auto found =
        Physics::CastRay(cam->ScreenRay(Input::MousePosition()), Physics::kUnlimited, LayerMask::Of({"Walls"}));
    if (!found || !found->Other) return false;
    hit = found->Other->Owner();
    // With relativeHitPoint the point is the position of the node hit, so its distance to that
    // node, which TraceInput measures, is 0.
    point = relativeHitPoint ? hit->Position() : found->Point;
    return true;
}

void NavigatePushField::TraceInput() {
    isTouching = false;
    // A press on a control, such as the pause button, is the control's, not a tap on the court behind it.
    if (Input::Pressed(Key::MouseLeft)) pressOnControl_ = Ui::IsPointerOver();
    // The press belongs to the control until the button is let go, even if the pointer slides onto
    // the court. The frame of the release returns here too, so it plans no path. The tap clock
    // runs on meanwhile.
    if (pressOnControl_) {
        intTapTime += Time::Delta();
        if (Input::Released(Key::MouseLeft)) pressOnControl_ = false;
        return;
    }
    Vec3 point{0};
    Ref<Node> hit;
    if (Input::Pressed(Key::MouseLeft)) {
        if (TracePointer(point, hit)) {
            lastTracePos = point;
            targetIndex = GetClosestTrampoline(hit->Name(), point, kUnlimited);
        }
        // The clock restarts at a single tap but not at a double one. With a doubleTapTime of 0.3,
        // taps on one cell at 0, 0.2 and 0.4 seconds count as single, double and single.
        if (targetIndex == lastTargetIndex && intTapTime <= doubleTapTime && doubleTapGroundPound) {
            tap = eTapType::Double;
            if (!isGroundPounding) JumpState = 0;
        } else {
            tap = eTapType::Single;
            intTapTime = 0;
        }
        // Written only after the comparison above, which needs the cell of the press before.
        lastTargetIndex = targetIndex;
        if (targetIndex.isSet()) {
            if (fieldOfInterest) currentInterest = GetFieldOfInterestItem(targetIndex);
            TapVisual(CourtPosInfoToV3(targetIndex), Quat(1, 0, 0, 0));
            playerController->botDirection = Vec2(0);
            // A single tap sets the plan in progress aside, so that the release can chain the new
            // cell to its end. A double tap drops the old plan instead.
            if (!swipeList.empty() && tap == eTapType::Single) {
                lastswipeList = swipeList;
            } else {
                lastswipeList.clear();
            }
            swipeList = {targetIndex};
        }
        isTouching = true;
    }
    intTapTime += Time::Delta();
    if (canSwipe && Input::Held(Key::MouseLeft) && TracePointer(point, hit) &&
        Dot(point - lastTracePos, point - lastTracePos) > swipeTraceDistance) {
        // The fill from the player's cell is asked for once per swipe, since isSwiping stays set
        // until the release.
        if (!isSwiping) {
            FillUpSwipeList(playerIndex, true);
            isSwiping = true;
        }
        isTouching = true;
        // A point too far from the middle of what was hit adds no step. lastTracePos then stays
        // too, so the next frame measures its movement from the last point that was accepted.
        if (Distance(point, hit->Position()) < swipeDistanceError) {
            const courtPositionInfo step = GetClosestTrampoline(hit->Name(), point, swipeDistanceError);
            lastTracePos = point;
            if (step.isSet()) {
                const Vec3 at = CourtPosInfoToV3(step) + kUp * trailHeight;
                if (trailObject) {
                    trailObject->Emitting = true;
                    trailObject->Owner().SetPosition(at);
                }
                // Only a repeat of the last cell is left out. A swipe that goes from A to B and
                // back to A keeps all three steps.
                if (swipeList.empty() || !(step == swipeList.back())) {
                    swipeList.push_back(step);
                    AudioTapPlay(at, false);
                    if (swipeList.size() >= 2) {
                        const courtPositionInfo before = swipeList[swipeList.size() - 2];
                        // A fast swipe can skip cells between two frames. Steps 4 metres apart are
                        // left as they are, while steps 5 metres apart have the gap filled from
                        // the earlier one.
                        if (Distance(CourtPosInfoToV3(step), CourtPosInfoToV3(before)) > kSwipeGapDistance) {
                            FillUpSwipeList(before, true);
                        }
                    }
                }
            }
        }
    }
    const bool released = Input::Released(Key::MouseLeft);
    if (released) {
        if (isSwiping) {
            currentPitch = audioRangeSinglePitch.x;
            // Puts the count at its limit, so unless the history is unlimited (-1), the tap after
            // a swipe starts a new path and sets the count back to 0.
            intChainTapHistory = chainTapHistory;
        } else {
            swipeList = {targetIndex};
            // With a history of 3, counts of 0 and 1 still chain, while a count of 2 starts a
            // fresh path from the player and goes back to 0. A history of -1 sets no limit.
            if (chainTaps && (chainTapHistory == -1 || intChainTapHistory < chainTapHistory - 1)) {
                if (!lastswipeList.empty()) {
                    ++intChainTapHistory;
                    // Tapping the first cell of the old plan moves it to the end: A, B with a tap
                    // on A becomes B, A, apart from cells filled in between.
                    if (targetIndex == lastswipeList.front()) lastswipeList.erase(lastswipeList.begin());
                }
                if (lastswipeList.empty()) {
                    FillUpSwipeList(playerIndex, true);
                } else {
                    // The fill starts from the end of the old plan and works on a list that holds
                    // only the new target. The old cells go in front afterwards, which keeps the
                    // order of travel.
                    FillUpSwipeList(lastswipeList.back(), true);
                    swipeList.insert(swipeList.begin(), lastswipeList.begin(), lastswipeList.end());
                }
            } else {
                FillUpSwipeList(playerIndex, true);
                intChainTapHistory = 0;
            }
        }
        if (!swipeList.empty()) {
            // The first cell of the finished plan becomes the target, not the cell that was tapped
            // last.
            targetIndex = swipeList.front();
            if (swipeList.size() == 1) FillUpSwipeList(playerIndex, true);
        }
        // The player's own cell leads the list when it differs from lastStartPoint.
        // ShowPlannedPath leaves that first cell out of the drawing.
        if (!(lastStartPoint == playerIndex)) swipeList.insert(swipeList.begin(), playerIndex);
        ShowPlannedPath();
        isSwiping = false;
        isTouching = true;
        GaveDirection = true;
    }
    // The trail keeps emitting on the frame of the release, and stops on the first later frame
    // without a touch.
    if (!released && !isTouching && trailObject) trailObject->Emitting = false;
}

void NavigatePushField::ShowPlannedPath() {
    if (!followTrail) return;
    // Cleared before the loop, so no points of an earlier plan remain and an empty plan shows
    // none.
    followTrail->Points.clear();
    for (size_t i = 0; i < swipeList.size(); ++i) {
        if (i == 0 && swipeList[i] == playerIndex) continue;
        followTrail->Points.push_back(CourtPosInfoToV3(swipeList[i]));
    }
}

void NavigatePushField::TapVisual(Vec3 position, Quat rotation) {
    if (tap == eTapType::None) return;
    const bool single = tap == eTapType::Single;
    // Each kind of tap has one copy of its effect, made at the first tap and then moved and
    // replayed. The rotation counts only when the copy is made.
    const Ref<Node>& effectTemplate = single ? singleTapParticle : doubleTapParticle;
    Ref<Node>& copy = single ? singleTapCopy_ : doubleTapCopy_;
    Ref<ParticleEffect>& effect = single ? singleTapEffect_ : doubleTapEffect_;
    const Vec3 at = position + kUp * errorHeight;
    if (effectTemplate) {
        if (!copy) {
            copy = effectTemplate->Copy(at, rotation, Owner());
            copy->SetActive(true);
            // The search includes inactive nodes, so an effect on a child that is switched off is
            // found as well.
            effect = copy->Find<ParticleEffect>(Include::Inactive);
        } else {
            copy->SetPosition(at);
        }
        if (effect) effect->Play();
    }
    AudioTapPlay(position, false);
}

void NavigatePushField::AudioTapPlay(Vec3 position, bool breakProgression) {
    // A pitch of -1 means that no climb has begun. With breakProgression the call only sets the
    // pitch back to the low end and plays nothing.
    if (currentPitch == -1 || breakProgression) currentPitch = audioRangeSinglePitch.x;
    if (breakProgression) return;
    if (!soundPoolManager) soundPoolManager = SoundPoolManager::GetInstance();
    if (!soundPoolManager) return;
    // A range left at nothing plays the sound as the library has it, rather than at a pitch of zero.
    const auto pitchOf = [](float pitch) { return pitch > 0 ? pitch : SoundPoolManager::kFromLibrary; };
    if (tap == eTapType::Double) {
        // A double tap ends the climb, so the next single tap starts again from the low end.
        if (progressivePitch) currentPitch = audioRangeSinglePitch.x;
        const float pitch = Dice().Range(audioRangeDoublePitch.x, audioRangeDoublePitch.y);
        soundPoolManager->PlaySoundAtPosition("DoubleTap", position, SoundPoolManager::kFromLibrary, pitchOf(pitch));
    } else if (progressivePitch) {
        soundPoolManager->PlaySoundAtPosition("SingleTap", position, SoundPoolManager::kFromLibrary,
                                              pitchOf(currentPitch));
        // The pitch rises after the sound has been played, up to the top of the range. A range of
        // 1 to 1.2 with a growth of 0.15 gives 1, 1.15, 1.2 and then 1.2 again.
        if (currentPitch < audioRangeSinglePitch.y) {
            currentPitch = std::min(currentPitch + pitchGrowStrenght, audioRangeSinglePitch.y);
        }
    } else {
        const float pitch = Dice().Range(audioRangeSinglePitch.x, audioRangeSinglePitch.y);
        soundPoolManager->PlaySoundAtPosition("SingleTap", position, SoundPoolManager::kFromLibrary, pitchOf(pitch));
    }
}

void NavigatePushField::GroundPoundedByOtherPlayer() {
    if (!playerController) return;
    if (playerController->AvatarAnimation) playerController->AvatarAnimation->SetTrigger("Stunned");
    // The steering stops and the recovery is set even when there is no animator to show the stun.
    playerController->botDirection = Vec2(0);
    jumpRecover = 2;
}

}  // namespace hoplark
