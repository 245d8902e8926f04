#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "bench/Benchmarks.h"
#include "drive/Driver.h"
#include "drive/RandomPlayer.h"
#include "engine/scene/Scenes.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;
using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "DodizazirOder";
/// Hard: the most items on the court, and the endless multiplier.
constexpr int kDifficulty = 3;
constexpr int kFramesBetweenPictures = 20;
constexpr float kEndScreenSeconds = 6;

/// A round of the court that a player might make: hops in every direction, runs into the walls and jumps in place.
struct Move {
    Vec2 stick;
    float seconds;
};
constexpr Move kRound[] = {
    {{1, 0}, 1.4f},   {{0, 1}, 1.4f}, {{-1, 0}, 2.8f}, {{0, -1}, 2.8f}, {{1, 0}, 2.8f}, {{0, 0}, 1.5f},  {{1, 1}, 1.4f},
    {{-1, -1}, 2.1f}, {{0, 0}, 1.1f}, {{1, -1}, 1.4f}, {{-1, 1}, 1.4f}, {{0, 1}, 1.4f}, {{-1, 0}, 1.4f}, {{0, 0}, 1.7f},
};
/// The action button is pressed at this rhythm, which drifts against the jumps' own so that presses fall low and high,
/// and held for a while after every other press, which now and then charges a ground pound.
constexpr int kFramesBetweenPresses = 41;
constexpr int kFramesHeld = 40;

/// What one stage of a game cost: its frames' logic, and the most that one of its pictures drew.
struct Phase {
    std::string scene;
    std::string name;
    std::vector<double> logic;
    Driver::Stats most;

    void Frame(Driver& driver) {
        logic.push_back(driver.LastLogicMs());
        if (logic.size() % kFramesBetweenPictures != 0) return;
        const Driver::Stats stats = driver.Measure();
        most.triangles = std::max(most.triangles, stats.triangles);
        most.draws = std::max(most.draws, stats.draws);
    }

    void Print() const {
        Report(fmt::format("{} {}: logic, median", scene, name), Percentile(logic, 50), "ms", 2);
        Report(fmt::format("{} {}: logic, 99th percentile", scene, name), Percentile(logic, 99), "ms", 6);
        Report(fmt::format("{} {}: triangles, most", scene, name), most.triangles, "", 60000);
        Report(fmt::format("{} {}: draws, most", scene, name), most.draws, "", 200);
    }
};

GameState StateOf() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    return game ? game->GameState : GameState::None;
}

/// Opens a game at a difficulty (as the stored setting has it) and measures its intro, its play as `play` plays it
/// until the play ends, and its end.
void MeasureGame(const std::string& scene, int difficulty, const std::function<void(Driver&)>& play) {
    GameOptions options{.scene = scene};
    options.width = 1280;
    options.height = 720;
    Driver driver(options, [difficulty](Game&) { StoredSettings::Current().SetInt("Difficulty", difficulty); });
    driver.WaitForScene(scene);
    driver.WaitUntil([] { return StateOf() == GameState::IntroUpdate; }, "the intro");

    Phase intro{scene, "intro sweep"}, game{scene, "play"}, end{scene, "end jump and end screen"};
    Phase* now = &intro;
    driver.Watch([&] { now->Frame(driver); });
    driver.WaitUntil([] { return StateOf() != GameState::IntroUpdate; }, "the play");
    now = &game;
    play(driver);
    Report(fmt::format("{} play: seconds played", scene), static_cast<double>(game.logic.size()) / 60, "s");
    now = &end;
    driver.Wait(kEndScreenSeconds);
    driver.Watch({});
    for (const Phase* phase : {&intro, &game, &end}) phase->Print();
}

/// A round of the coin game's court as the script above has it, until the clock runs out.
void PlayTheCoinGame(Driver& driver) {
    int frame = 0, pounds = 0;
    bool pounding = false;
    for (size_t move = 0; StateOf() == GameState::Play; move = (move + 1) % std::size(kRound)) {
        driver.Post({.kind = Kind::Stick, .position = kRound[move].stick});
        for (int frames = RoundToInt(kRound[move].seconds * 60); frames > 0 && StateOf() == GameState::Play;
             --frames, ++frame) {
            if (frame % kFramesBetweenPresses == 0) driver.Post({Kind::KeyDown, Key::Space});
            if (frame % kFramesBetweenPresses == 3 && (frame / kFramesBetweenPresses) % 2 == 0)
                driver.Post({Kind::KeyUp, Key::Space});
            if (frame % kFramesBetweenPresses == kFramesHeld) driver.Post({Kind::KeyUp, Key::Space});
            driver.Step();
            const Ref<PlayerController> player = Scenes::Find<PlayerController>();
            if (player && player->PoundisWorking && !pounding) ++pounds;
            pounding = player && player->PoundisWorking;
        }
    }
    driver.Post({Kind::Stick});
    driver.Post({Kind::KeyUp, Key::Space});
    Report(fmt::format("{} play: ground pounds", kScene), pounds, "");
}

/// The other games, played by seeded random input at their hardest until their play ends.
struct OtherGame {
    const char* scene;
    int difficulty;
};
const std::vector<OtherGame> kOtherGames = {
    {"Zoveze", 3},    {"DezodEdod", 3}, {"Basketball", 3},  {"RezureReze", 3},         {"ZoviDuve", 3},
    {"DodgeBall", 3}, {"ZevoDarud", 3}, {"ColourField", 3}, {"ColourFieldMission", 3}, {"ColourFieldVersus", 3}};
constexpr unsigned kSeed = 5;
/// Game seconds after which the random player gives up on a game's end.
constexpr float kLongestPlay = 400;

}  // namespace

void BenchCoinGame() {
    MeasureGame(kScene, kDifficulty, PlayTheCoinGame);
}

void BenchOtherGames() {
    for (const auto& [scene, difficulty] : kOtherGames) {
        MeasureGame(scene, difficulty, [](Driver& driver) {
            RandomPlayer player(driver, kSeed);
            if (!player.PlayUntil([] { return StateOf() != GameState::Play; }, kLongestPlay))
                throw DriveError("the random player did not see the game end");
        });
    }
}

}  // namespace hoplark
