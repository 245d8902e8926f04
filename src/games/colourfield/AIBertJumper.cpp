#include "games/colourfield/AIBertJumper.h"

#include <fmt/format.h>

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "games/colourfield/BertGame.h"
#include "games/colourfield/ColourHunt.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/CourtPositioning.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

constexpr float kSettleSeconds = 0.1f;  ///< for the court to have its cells before the avatar is put on one
constexpr int kStartCell = 0;

}  // namespace

bool AIBertJumper::Ended(MiniGame::eGameStates state) {
    using enum MiniGame::eGameStates;
    return state == EndState || state == GameOver || state == None;
}

void AIBertJumper::Describe(Schema<AIBertJumper>& type) {
    type.Base<DebugBehaviour>()
        .Field("playerController", &AIBertJumper::playerController)
        .Field("miniGame", &AIBertJumper::miniGame)
        .Field("courtPositions", &AIBertJumper::courtPositions)
        .Field("dirDistance", &AIBertJumper::dirDistance)
        .Field("problemSolve", &AIBertJumper::problemSolve)
        .Field("playing", &AIBertJumper::playing)
        .Field("targetField", &AIBertJumper::targetField)
        .Field("lastField", &AIBertJumper::lastField);
}

void AIBertJumper::OnStart() {
    Start(StartUp());
}

Routine AIBertJumper::StartUp() {
    playing = false;
    if (!playerController) playerController = Owner().Get<PlayerController>();
    if (!miniGame) miniGame = MiniGame::GetInstance().As<BertGame>();
    if (!playerController || !miniGame) {
        DebugLogError(fmt::format("{} needs a PlayerController beside it and a BertGame in the scene", Owner().Name()));
        co_return;
    }
    playerController->botControl = true;
    if (!courtPositions) courtPositions = miniGame->Owner().Get<CourtPositioning>();
    co_await Seconds(kSettleSeconds);
    playerController->SetCellIndex(kStartCell);
    if (courtPositions) courtPositions->StartPos(Owner(), 0, 0);
    targetField = kStartCell;
    co_await Until([this] { return !miniGame || miniGame->GameState == MiniGame::eGameStates::Play; });
    if (!miniGame || !playerController) co_return;
    playerController->State = PlayerController::eStates::Jump;
    playerController->ControllerEnabled = true;
    playerController->LockControls = false;
    playing = true;
}

void AIBertJumper::OnFrame() {
    if (!playing || !playerController || !miniGame) return;
    // The game passes through GameOver in one frame, on its way to the end screen.
    if (Ended(miniGame->GameState)) playing = false;
    PlayerController& controller = *playerController;
    if (!controller.WaitForIdle) {
        // Down on a cell. The controller, after this on the node, takes the next hop later in this frame; its height
        // lags a frame behind the bed, so the landing is the one moment low down when the choice is still open.
        // Every landing is told, a bounce in place too: it lets go of a cell held for a hop that was not made.
        if (courtPositions) courtPositions->Landed(Owner(), controller.CellIndex);
        if (controller.CellIndex != lastField) {
            lastField = controller.CellIndex;
            miniGame->ChangeColor(lastField, false);
        }
        controller.botDirection = playing ? GiveDirection() : Vec2(0);
        HoldHopCell(controller.botDirection);
        gaveInput = true;
    } else if (controller.DistanceBetweenFloor > dirDistance) {
        // On its way, it holds the cell the hop comes down on, which the controller has already made its own.
        const int width = courtPositions ? courtPositions->Width() : 0;
        if (controller.CellIndex != lastField && width > 0) {
            courtPositions->GoToPosition(Owner(), controller.CellIndex % width, controller.CellIndex / width);
        }
        gaveInput = false;
    }
}

void AIBertJumper::HoldHopCell(Vec2 direction) {
    const int width = courtPositions ? courtPositions->Width() : 0;
    if (direction == Vec2(0) || width <= 0) return;
    // The navigators choose their hops at their own landings, maybe later in this frame: they must see this one now.
    const int cell = playerController->CellIndex;
    courtPositions->GoToPosition(Owner(), cell % width + RoundToInt(direction.x),
                                 cell / width - RoundToInt(direction.y));
}

Vec2 AIBertJumper::GiveDirection() {
    const Ref<CourtPlacer> court = miniGame->courtPlacer ? miniGame->courtPlacer : CourtPlacer::GetInstance();
    if (!court || !courtPositions) return lastDirection;
    ColourHunt hunt;
    hunt.width = court->Width();
    hunt.height = court->Height();
    hunt.grid = &*courtPositions;
    hunt.problemSolve = problemSolve;
    const BertGame& game = *miniGame;
    hunt.colourOf = [&game, width = hunt.width](int cell) {
        const FieldColor* colour = game.Cell(cell % width, cell / width);
        return colour ? colour->currentColor : -1;
    };
    if (hunt.CellCount() == 0) return lastDirection;
    const int own = playerController->CellIndex;
    const int wanted = ColourHunt::WantedColour(game.GetScore());
    DebugLog(fmt::format("Target and Pos{},{}", targetField, own));
    if (targetField == own) {
        const int stride = hunt.Stride(Dice());
        DebugLog(fmt::format("Steal {} Step {}", wanted == 1 ? "True" : "False", stride));
        targetField = hunt.NextTarget(own, targetField, wanted, stride);
        DebugLog(fmt::format("{}", targetField));
    }
    lastDirection = hunt.Direction(own, targetField);
    DebugLog(fmt::format("{},{}", lastDirection.x, lastDirection.y));
    return lastDirection;
}

}  // namespace hoplark
