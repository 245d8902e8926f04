#include "play/ColourFieldBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "games/colourfield/BertGame.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

using State = MiniGame::eGameStates;

constexpr int kFramesAfterHop = 6;  // before the bot looks again at a cell it has landed on
constexpr int kFramesStuck = 90;    // waiting for a landing before the bot tries elsewhere

int Chebyshev(int a, int b, int width) {
    return std::max(std::abs(a % width - b % width), std::abs(a / width - b / width));
}

}  // namespace

BertGame* ColourFieldBot::Game() {
    if (!game_) game_ = Scenes::Find<BertGame>();
    return game_.Get();
}

PlayerController* ColourFieldBot::Controller() {
    if (!controller_) controller_ = Scenes::Find<PlayerController>();
    return controller_.Get();
}

NavigatePushField* ColourFieldBot::Navigator() {
    if (!navigator_) navigator_ = Scenes::Find<NavigatePushField>();
    return navigator_.Get();
}

void ColourFieldBot::Step() {
    Decide();
    driver_.Step();
}

void ColourFieldBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
}

void ColourFieldBot::TapCell(int cell) {
    driver_.Touch(Vec2(Camera::Main()->WorldToScreen(Game()->courtPlacer->CellPosition(cell))));
}

int ColourFieldBot::ColourOf(int cell) {
    const int width = Game()->courtPlacer->Width();
    const FieldColor* colour = Game()->Cell(cell % width, cell / width);
    if (!colour) return 0;
    const int colours = std::max(static_cast<int>(Game()->fieldColors.size()), 1);
    const int shown = colour->switching ? colour->nextColor : colour->currentColor;
    return (shown + static_cast<int>(std::ranges::count(planned_, cell))) % colours;
}

int ColourFieldBot::GoalOf(int cell) {
    const BertGame& game = *Game();
    if (game.currentGameType != BertGameType::Mission) return fieldGoal_;
    const int width = game.courtPlacer->Width();
    return game.currentMission.at(cell % width).at(cell / width);
}

int ColourFieldBot::Lacking(int cell) {
    const int colours = std::max(static_cast<int>(Game()->fieldColors.size()), 1);
    return ((GoalOf(cell) - ColourOf(cell)) % colours + colours) % colours;
}

int ColourFieldBot::Missing() {
    const int cells = Game()->courtPlacer->CellCount();
    if (Game()->currentGameType != BertGameType::Mission) {
        // The court is to be one colour: the one it is nearest to.
        int best = -1;
        for (int goal = 0; goal < static_cast<int>(Game()->fieldColors.size()); ++goal) {
            fieldGoal_ = goal;
            int lacking = 0;
            for (int cell = 0; cell < cells; ++cell) lacking += Lacking(cell);
            if (best < 0 || lacking < best) best = lacking;
        }
        for (fieldGoal_ = 0; fieldGoal_ < static_cast<int>(Game()->fieldColors.size()); ++fieldGoal_) {
            int lacking = 0;
            for (int cell = 0; cell < cells; ++cell) lacking += Lacking(cell);
            if (lacking == best) break;
        }
        return best;
    }
    int lacking = 0;
    for (int cell = 0; cell < cells; ++cell) lacking += Lacking(cell);
    return lacking;
}

int ColourFieldBot::NextCell(int from) {
    const CourtPlacer& court = *Game()->courtPlacer;
    const std::vector<int> around = court.GetAdjacentCells(from, 1, false);
    // A neighbour that wants painting: the one that wants most.
    int best = -1;
    for (const int cell : around) {
        if (Lacking(cell) > 0 && (best < 0 || Lacking(cell) > Lacking(best))) best = cell;
    }
    if (best >= 0) return best;
    // Else towards the nearest other cell that does, over the neighbour nearest to it.
    int target = -1;
    for (int cell = 0; cell < court.CellCount(); ++cell) {
        if (cell != from && Lacking(cell) > 0 &&
            (target < 0 || Chebyshev(from, cell, court.Width()) < Chebyshev(from, target, court.Width())))
            target = cell;
    }
    if (target < 0) return -1;
    for (const int cell : around) {
        if (best < 0 || Chebyshev(cell, target, court.Width()) < Chebyshev(best, target, court.Width())) best = cell;
    }
    return best;
}

void ColourFieldBot::Decide() {
    BertGame* game = Game();
    PlayerController* controller = Controller();
    NavigatePushField* navigator = Navigator();
    if (!game || !controller || !navigator || game->GameState != State::Play || !game->FieldReady() ||
        !navigator->setupDone || navigator->isGroundPounding) {
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    const int here = controller->CellIndex;
    // A landing on the cell tapped, once the game has painted it, ends the hop.
    if (!planned_.empty() && here == planned_.front() && game->lastField == here) {
        planned_.clear();
        stuckFrames_ = 0;
    }
    if (!planned_.empty()) {
        if (++stuckFrames_ > kFramesStuck) planned_.clear();
        return;
    }
    // Taps are made in the air, for the landing to take: a finger on the screen as the avatar lands holds the
    // navigator back until the next bounce. The cell under the avatar counts as painted once it has landed.
    if (!controller->WaitForIdle) return;
    if (game->lastField != here) planned_.push_back(here);
    const bool done = Missing() == 0;
    const int next = done ? -1 : NextCell(here);
    planned_.clear();
    if (next < 0) return;
    TapCell(next);
    planned_.push_back(next);
    ++hops_;
    waitFrames_ = kFramesAfterHop;
}

}  // namespace hoplark
