#include "play/FruitBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;
using State = MiniGame::eGameStates;

constexpr int kFramesBetweenTaps = 18;  // of a double tap: well inside the navigator's 0.8 s
constexpr int kFramesAfterPound = 40;   // for the fruit to go and the refill to begin
constexpr int kFramesAfterHop = 6;      // before the bot looks again at a cell it has landed on
constexpr int kFramesStuck = 90;        // waiting for a landing or a fruit before the bot tries elsewhere
constexpr int kFramesBetweenPlannedTaps = 4;

}  // namespace

GemGame* FruitBot::Game() {
    if (!game_) game_ = Scenes::Find<GemGame>();
    return game_.Get();
}

PlayerController* FruitBot::Controller() {
    if (!controller_) controller_ = Scenes::Find<PlayerController>();
    return controller_.Get();
}

NavigatePushField* FruitBot::Navigator() {
    if (!navigator_) navigator_ = Scenes::Find<NavigatePushField>();
    return navigator_.Get();
}

void FruitBot::Step() {
    Decide();
    driver_.Step();
}

void FruitBot::Play(float seconds) {
    for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) Step();
}

void FruitBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
}

void FruitBot::TapCell(int cell) {
    const Vec2 at(Camera::Main()->WorldToScreen(Game()->courtPlacer->CellPosition(cell)));
    driver_.Post({.kind = Kind::FingerDown, .position = at});
    driver_.Step();
    driver_.Post({.kind = Kind::FingerUp, .position = at});
}

int FruitBot::ColourOf(int cell) {
    const GemGame* game = Game();
    const int width = game->Width();
    const FieldGem* gem = game->Field(cell % width, cell / width);
    if (!gem || gem->currentState != GemState::Ready) return -1;
    return static_cast<int>(gem->currentGem);
}

int FruitBot::ChainWanted(int colour) {
    int wanted = habits_.chainWanted;
    // The blender's panel says what it still wants.
    const GemGame* game = Game();
    if (game->missions && !game->waitingForMission) {
        for (const GemMission& mission : game->currentMissions) {
            if (!mission.fulfilled && static_cast<int>(mission.type) == colour)
                wanted = std::max(wanted, mission.amount);
        }
    }
    return wanted;
}

int FruitBot::NextCell(int from) {
    GemGame* game = Game();
    const int width = game->Width(), height = game->Height();
    const int colour = ColourOf(from);
    // The cells that glow, and those the bot has planned to take.
    const auto inChain = [&](int cell) {
        return std::ranges::find(plan_, cell) != plan_.end() || std::ranges::any_of(game->collectedFields, [&](Vec2 p) {
                   return RoundToInt(p.x + p.y * width) == cell;
               });
    };
    // Of the neighbours of a cell, those of a colour, outside the chain.
    const auto alike = [&](int cell, int wanted, int skip) {
        int count = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int x = cell % width + dx, y = cell / width + dy;
                const int near = x + y * width;
                if ((dx || dy) && x >= 0 && x < width && y >= 0 && y < height && near != skip && !inChain(near) &&
                    ColourOf(near) == wanted) {
                    ++count;
                }
            }
        }
        return count;
    };
    int best = -1, bestScore = -1;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = from % width + dx, y = from / width + dy;
            if ((!dx && !dy) || x < 0 || x >= width || y < 0 || y >= height) continue;
            const int cell = x + y * width;
            if (inChain(cell) || ColourOf(cell) != colour) continue;
            const int score = alike(cell, colour, from);
            if (score > bestScore) best = cell, bestScore = score;
        }
    }
    if (best >= 0 || game->collectedFields.size() > 1) return best;
    // A lone fruit: hop to the neighbour that starts the longest chain of its own colour, best one the blender wants.
    const auto ordered = [&](int wanted) {
        return game->missions && !game->waitingForMission &&
               std::ranges::any_of(game->currentMissions, [&](const GemMission& mission) {
                   return !mission.fulfilled && static_cast<int>(mission.type) == wanted;
               });
    };
    constexpr int kOrderedBonus = 3;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = from % width + dx, y = from / width + dy;
            if ((!dx && !dy) || x < 0 || x >= width || y < 0 || y >= height) continue;
            const int cell = x + y * width;
            if (ColourOf(cell) < 0) continue;
            const int score = alike(cell, ColourOf(cell), from) + (ordered(ColourOf(cell)) ? kOrderedBonus : 0);
            if (score > bestScore) best = cell, bestScore = score;
        }
    }
    return best;
}

void FruitBot::Decide() {
    GemGame* game = Game();
    PlayerController* controller = Controller();
    NavigatePushField* navigator = Navigator();
    if (!game || !controller || !navigator || game->GameState != State::Play || !game->FieldReady() ||
        !navigator->setupDone) {
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (navigator->isGroundPounding) return;
    const int here = controller->CellIndex;
    if (!plan_.empty()) {
        // Hops along the planned cells; once on the last one, and the game has taken it, pounds.
        if (controller->WaitForIdle || here != plan_.back() || game->lastField != here) {
            if (++stuckFrames_ > kFramesStuck * static_cast<int>(plan_.size())) plan_.clear();
            return;
        }
        plan_.clear();
        stuckFrames_ = 0;
        if (game->collectedFields.size() > 1) Pound(here);
        return;
    }
    if (controller->WaitForIdle) return;
    // The game takes the cell at the landing; until it glows, there is nothing to decide.
    if (game->lastField != here) {
        if (++stuckFrames_ < kFramesStuck) return;
        stuckFrames_ = 0;
        if (const int next = NextCell(here); next >= 0) {
            TapCell(next);
            plan_ = {next};
            waitFrames_ = kFramesAfterHop;
        }
        return;
    }
    stuckFrames_ = 0;
    PlanChain(here);
    if (plan_.empty()) {
        if (game->collectedFields.size() > 1) Pound(here);
        return;
    }
    for (const int cell : plan_) {
        TapCell(cell);
        ++hops_;
        for (int i = 0; i < kFramesBetweenPlannedTaps; ++i) driver_.Step();
    }
}

void FruitBot::Pound(int here) {
    TapCell(here);
    for (int i = 0; i < kFramesBetweenTaps; ++i) driver_.Step();
    TapCell(here);
    ++pounds_;
    waitFrames_ = kFramesAfterPound;
}

void FruitBot::PlanChain(int here) {
    const int colour = ColourOf(here);
    const int chain = static_cast<int>(Game()->collectedFields.size());
    int at = here;
    while (chain + static_cast<int>(plan_.size()) < ChainWanted(colour)) {
        const int next = NextCell(at);
        if (next < 0 || ColourOf(next) != colour) {
            // A lone fruit hops on to start a chain elsewhere.
            if (chain <= 1 && next >= 0 && plan_.empty()) plan_.push_back(next);
            break;
        }
        plan_.push_back(next);
        at = next;
    }
}

}  // namespace hoplark
