/*
 * Plays the colour field by looking at the cells and tapping them. Each Step lets Decide look
 * first and then passes a frame; Decide returns early until the game is ready, the avatar has
 * landed and the pause after the last tap is over. It then pounds if the cells around are worth
 * enough, or else hops to the cell NextCell picks. The game, navigator and controller are looked
 * up when first needed and again once their references have died.
 */
#include "play/VersusBot.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "games/colourfield/AIBertNavigatePushField.h"
#include "games/colourfield/BertGame.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

using State = MiniGame::eGameStates;

constexpr int kFramesBetweenTaps = 18;  // of a double tap: well inside the navigator's 0.8 s
constexpr int kFramesAfterTap = 10;     // for the hop to begin before the bot looks again
// Reached by four rival cells, or by three rival and two neutral ones.
constexpr int kPoundWorth = 8;          // worth round its cell that makes the bot pound

}  // namespace

BertGame* VersusBot::Game() {
    if (!game_) game_ = Scenes::Find<BertGame>();
    return game_.Get();
}

NavigatePushField* VersusBot::Navigator() {
    if (!navigator_) {
        for (const Ref<NavigatePushField>& navigator : Scenes::FindAll<NavigatePushField>()) {
            // The rivals' navigators are found by the same search, so they are told apart by their
            // derived type and passed over.
            if (!navigator.As<AIBertNavigatePushField>()) navigator_ = navigator;
        }
    }
    return navigator_.Get();
}

PlayerController* VersusBot::Controller() {
    // Comes from the player's navigator, and so stays null until that one is found.
    if (!controller_ && Navigator()) controller_ = Navigator()->playerController;
    return controller_.Get();
}

void VersusBot::Step() {
    Decide();
    driver_.Step();
}

void VersusBot::Play(float seconds) {
    for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) Step();
}

void VersusBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
}

void VersusBot::TapCell(int cell) {
    // Through the driver's touch, so that a test that points with the mouse plays by mouse.
    driver_.Touch(Vec2(Camera::Main()->WorldToScreen(Game()->courtPlacer->CellPosition(cell))));
}

int VersusBot::Worth(int cell) {
    const BertGame* game = Game();
    const int width = game->courtPlacer->Width();
    // Cells are numbered row by row: with a width of 5, cell 7 is column 2 of row 1.
    const FieldColor* colour = game->Cell(cell % width, cell / width);
    if (!colour) return 0;
    if (colour->currentColor == BertGame::kOpponentColour) return 2;
    return colour->currentColor == BertGame::kPlayerColour ? 0 : 1;
}

int VersusBot::WorthAround(int cell) {
    int worth = 0;
    for (const int near : Game()->courtPlacer->GetAdjacentCells(cell, 1, false)) worth += Worth(near);
    return worth;
}

int VersusBot::NextCell(int from) {
    int best = -1, bestScore = 0;
    for (const int near : Game()->courtPlacer->GetAdjacentCells(from, 1, false)) {
        // The cell's own worth weighs ten times its surroundings: a rival's cell with 4 around it
        // scores 24, a neutral one with 9 scores 19. On a tie the earlier cell stays.
        const int score = Worth(near) * 10 + WorthAround(near);
        // A cell of the player's own colour is passed over, however much lies around it.
        if (Worth(near) > 0 && score > bestScore) best = near, bestScore = score;
    }
    if (best >= 0) return best;
    // Nothing to paint next door: a cell further off that is.
    for (const int far : Game()->courtPlacer->GetAdjacentCells(from, 2, false)) {
        if (Worth(far) > 0) return far;
    }
    return -1;
}

void VersusBot::Decide() {
    BertGame* game = Game();
    PlayerController* controller = Controller();
    NavigatePushField* navigator = Navigator();
    if (!game || !controller || !navigator || game->GameState != State::Play || !game->FieldReady() ||
        !navigator->setupDone || game->IsPaused()) {
        return;
    }
    // Counted down one per call, so a value of 10 lets ten frames pass without a look.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // A tap is held back while the avatar is still moving, pounding or has a path to walk.
    if (controller->WaitForIdle || navigator->isGroundPounding || !navigator->swipeList.empty()) return;
    const int here = controller->CellIndex;
    // On the cell it last decided on, the bot waits until the game's lastField names that cell; a
    // new cell is acted on at once.
    if (here == lastLanding_ && game->lastField != here) return;
    lastLanding_ = here;
    if (WorthAround(here) >= kPoundWorth) {
        TapCell(here);
        // Steps the driver directly, as the bot's own Step would call Decide again in the middle
        // of the double tap. At 60 frames a second the gap is 0.3 s.
        for (int i = 0; i < kFramesBetweenTaps; ++i) driver_.Step();
        TapCell(here);
        ++pounds_;
        waitFrames_ = 3 * kFramesAfterTap;
        return;
    }
    if (const int next = NextCell(here); next >= 0) {
        TapCell(next);
        ++hops_;
    }
    // Also reached when there is nothing to paint, so that the search is not repeated on the next
    // frame.
    waitFrames_ = kFramesAfterTap;
}

}  // namespace hoplark
