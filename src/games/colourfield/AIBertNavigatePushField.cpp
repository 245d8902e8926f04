/*
 * Drives an avatar across the court on its own during play and paints where it lands. StartUp
 * takes over the controller, puts the avatar on its starting cell and waits for play before it
 * sets playing, without which OnFrame does nothing. From then on OnFrame paints the cell
 * underfoot, follows the route in swipeList through CheckMovement, and starts SetNewWayPoint when
 * that list is empty. The flag isCalculatingSwipe holds OnFrame back while a plan is in the
 * making.
 */
#include "games/colourfield/AIBertNavigatePushField.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "games/colourfield/AIBertJumper.h"
#include "games/colourfield/BertGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr float kSettleSeconds = 0.1f;  ///< for the court to have its cells before the avatar is put on one
constexpr float kUnlimited = -1;
constexpr float kInstantChargeSpeed = 800;

}  // namespace

void AIBertNavigatePushField::Describe(Schema<AIBertNavigatePushField>& type) {
    type.Base<NavigatePushField>()
        .Field("miniGameBert", &AIBertNavigatePushField::miniGameBert)
        .Field("playing", &AIBertNavigatePushField::playing)
        .Field("isAlive", &AIBertNavigatePushField::isAlive)
        .Field("lastInterestField", &AIBertNavigatePushField::lastInterestField)
        .Field("startCell", &AIBertNavigatePushField::startCell)
        .Field("startOffsetRange", &AIBertNavigatePushField::startOffsetRange)
        .Field("thinkTimeRange", &AIBertNavigatePushField::thinkTimeRange);
}

Routine AIBertNavigatePushField::StartUp() {
    playing = false;
    // Its controller, after it on the node, starts in this frame and puts its avatar on the middle cell.
    co_await NextFrame();
    // A game that does not exist yet counts as not ready, so this waits until there is one and its
    // fade is over.
    co_await Until([this] { return miniGame() && miniGame()->SceneFadeDone; });
    if (!playerController) {
        Log::Warning("{} has no PlayerController to steer", Owner().Name());
        co_return;
    }
    // Stays off until the set-up is through; the returns further down, taken when the controller
    // is lost, leave it off.
    SetEnabled(false);
    miniGameBert = miniGame().As<BertGame>();
    const Ref<CourtPlacer> court = courtPlacer();
    if (court && court->Dimensions.StartPoint) relativeRotation = court->Dimensions.StartPoint->Euler().y;
    PlayerController& controller = *playerController;
    controller.botControl = true;
    controller.HighChargeZone = chargeHeight - 1;
    controller.UseInstantAction = true;
    controller.ChargeSpeed = kInstantChargeSpeed;
    controller.SetCellIndex(startCell);
    co_await Seconds(kSettleSeconds);
    const courtPositionInfo start = GetClosestTrampoline(relativePlayerPosition(), kUnlimited);
    targetIndex = lastStartPoint = playerIndex = start;
    if (court && start.isSet()) {
        court->SetCellStateAdvanced(static_cast<int>(CellState::Occupied), start.positionIndex, start.border);
    }
    HoldStartInGrid(start);
    co_await Until([this] { return !miniGame() || miniGame()->GameState == MiniGame::eGameStates::Play; });
    if (!playerController) co_return;
    playerController->State = PlayerController::eStates::Jump;
    // With startOffsetRange at 2 the avatar sets off 0 to 2 seconds after play begins. The
    // controller is tested again afterwards, as it may have gone during the wait.
    co_await Seconds(Dice().Range(0.f, startOffsetRange));
    if (!playerController) co_return;
    playerController->ControllerEnabled = true;
    playerController->LockControls = false;
    SetEnabled(true);
    setupDone = true;
    playing = true;
}

void AIBertNavigatePushField::OnFrame() {
    if (!playing || !isAlive || !playerController) return;
    const Ref<MiniGame> game = miniGame();
    // An ended game turns playing off, so the animator's flag is set once and no further hop is
    // planned.
    if (game && AIBertJumper::Ended(game->GameState)) {
        if (playerController->AvatarAnimation) playerController->AvatarAnimation->SetBool("IsGameOver", true);
        playing = false;
        return;
    }
    NoteLandingInGrid();
    if (!playerController->WaitForIdle) PaintUnderfoot();
    if (isCalculatingSwipe) return;
    if (!swipeList.empty()) {
        CheckMovement();
        return;
    }
    // Raised before the routine starts: planning spans several frames, and each of them would
    // otherwise start another plan.
    isCalculatingSwipe = true;
    playerController->botDirection = Vec2(0);
    Start(SetNewWayPoint(Vec3(0)));
}

void AIBertNavigatePushField::PaintUnderfoot() {
    // The game paints cells by their index; a place along the walls has an index of its own list and no colour.
    if (!miniGameBert || !playerIndex.isSet() || playerIndex.border) return;
    const int cell = playerIndex.positionIndex;
    // Bouncing in place paints nothing while the cell still stores the value noted after the last
    // paint. A different value means someone else has painted it, so it is taken back.
    if (playerIndex == lastIndexCheck && miniGameBert->StoredInterest(cell) == lastInterestField) return;
    lastIndexCheck = playerIndex;
    miniGameBert->ChangeColor(cell, false);
    // Read after ChangeColor, so that its own paint does not pass for someone else's in the next
    // frame.
    lastInterestField = miniGameBert->StoredInterest(cell);
}

Vec3 AIBertNavigatePushField::RandomCellPosition() {
    const Ref<CourtPlacer> court = courtPlacer();
    if (!court || court->CellPositions.empty()) return Vec3(0);
    return court->CellPositions[Dice().Range(0, static_cast<int>(court->CellPositions.size()))];
}

// Tries one destination a frame until GetClosestTrampoline finds a place for it, then has
// FillUpSwipeList complete the route from playerIndex. A target that finds no place gives way to a
// random cell on the next frame.
Routine AIBertNavigatePushField::SetNewWayPoint(Vec3 target) {
    if (thinkTimeRange != Vec2(0)) {
        co_await Until(
            [this] { return !playerController || playerController->State == PlayerController::eStates::Jump; });
        co_await Seconds(Dice().Range(thinkTimeRange.x, thinkTimeRange.y));
    }
    swipeList.clear();
    // Only the argument is tested against (0, 0, 0); a cell drawn at random below is used even if
    // it lies at the origin.
    bool usable = target != Vec3(0);
    while (playerController) {
        if (!usable) target = RandomCellPosition();
        const courtPositionInfo position = GetClosestTrampoline(target, swipeDistanceError);
        if (position.isSet()) {
            // The route begins where the avatar bounces now, which a refused or walled hop may have changed.
            if (!playerController->WaitForIdle)
                playerIndex = GetClosestTrampoline(relativePlayerPosition(), kUnlimited);
            swipeList.push_back(position);
            FillUpSwipeList(playerIndex, true);
            co_await NextFrame();
            co_return;
        }
        usable = false;
        co_await NextFrame();
    }
    // Reached only when the controller is gone; a planned route leaves from inside the loop.
    isCalculatingSwipe = false;
}

}  // namespace hoplark
