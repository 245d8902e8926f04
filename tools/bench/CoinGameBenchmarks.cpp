#include <fmt/format.h>

#include <algorithm>

#include "bench/Benchmarks.h"
#include "drive/Driver.h"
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

/// What one stage of the game cost: its frames' logic, and the most that one of its pictures drew.
struct Phase {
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
        Report(fmt::format("{} {}: logic, median", kScene, name), Percentile(logic, 50), "ms", 2);
        Report(fmt::format("{} {}: logic, 99th percentile", kScene, name), Percentile(logic, 99), "ms", 6);
        Report(fmt::format("{} {}: triangles, most", kScene, name), most.triangles, "", 60000);
        Report(fmt::format("{} {}: draws, most", kScene, name), most.draws, "", 200);
    }
};

GameState StateOf() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    return game ? game->GameState : GameState::None;
}

}  // namespace

void BenchCoinGame() {
    GameOptions options{.scene = kScene};
    options.width = 1280;
    options.height = 720;
    Driver driver(options, [](Game&) { StoredSettings::Current().SetInt("Difficulty", kDifficulty); });
    driver.WaitForScene(kScene);

    Phase intro{"intro sweep"};
    driver.WaitUntil([] { return StateOf() == GameState::IntroUpdate; }, "the intro");
    while (StateOf() == GameState::IntroUpdate) {
        driver.Step();
        intro.Frame(driver);
    }

    Phase play{"play"};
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
            play.Frame(driver);
            const Ref<PlayerController> player = Scenes::Find<PlayerController>();
            if (player && player->PoundisWorking && !pounding) ++pounds;
            pounding = player && player->PoundisWorking;
        }
    }
    driver.Post({Kind::Stick});
    driver.Post({Kind::KeyUp, Key::Space});
    Report(fmt::format("{} play: seconds played", kScene), static_cast<double>(play.logic.size()) / 60, "s");
    Report(fmt::format("{} play: ground pounds", kScene), pounds, "");

    Phase end{"end jump and end screen"};
    for (int frames = RoundToInt(kEndScreenSeconds * 60); frames > 0; --frames) {
        driver.Step();
        end.Frame(driver);
    }
    for (const Phase* phase : {&intro, &play, &end}) phase->Print();
}

}  // namespace hoplark
