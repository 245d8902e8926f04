#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/input/SwipeScreen.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {

/// A game that keeps what the controller and the swipe screen tell it.
class PlayerTestGame : public MiniGame {
public:
    std::vector<float> pounds;
    std::vector<float> swipeAngles;
    int endJumps = 0;

    static void Describe(Schema<PlayerTestGame>& type) { type.Base<MiniGame>(); }
    void GroundPoundPush(float power) override { pounds.push_back(power); }
    void SwipedScreen(const SwipeInfo& swipe) override { swipeAngles.push_back(swipe.lastAngle); }
    void DoingEndJump() override { ++endJumps; }
};

/// A 5 x 5 court of cells 3 apart, as the hall's, with the avatar's controller driven by the real stick and action
/// button, tuned as a game scene tunes it.
class PlayerTest : public MiniGameTest {
protected:
    using States = PlayerController::eStates;

    /// The tuning of a game scene: a charge of 0.6 s, and a ground pound within reach of the highest jump.
    static constexpr const char* kPlayable =
        "DownForce: 60, ChargeSpeed: 100, RounchDownForce: 40, HighChargeZone: 3.2, BorderHighChargeZone: 2.5";

    PlayerTest() { Register<PlayerTestGame>(); }

    static std::string Court(const std::string& more = "") {
        std::string cells, pads;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                cells += fmt::format("[{}, 0.6, {}],", column * 3 - 6, 6 - row * 3);
            }
        }
        for (int row = 0; row < 5; ++row) pads += fmt::format("[-8.25, 0.5, {0}], [8.25, 0.5, {0}],", 6 - row * 3);
        cells.pop_back();
        pads.pop_back();
        return "- name: Court\n  CourtPlacer: {Dimensions: {Dimensions: [5, 5]}, UsePlaceItemsLogic: false, "
               "CellPositions: [" +
               cells + "], borderPositions: [" + pads + "]" + more + "}\n";
    }

    void LoadPlayer(const std::string& tuning = kPlayable, const std::string& court = "",
                    const std::string& timing = "{TimingType: CountDown, StartTime: 60}",
                    const std::string& more = "") {
        Load(R"(
- name: Game
  PlayerStats: {gameType: DudezevAvez}
  PlayerTestGame: {Timing: )" +
             timing + R"(}
)" + Court(court) +
             R"(
- name: Hud
  Canvas: {}
  children:
    - {name: Stick, template: ui/Joystick}
    - {name: Action, UiRect: {Anchor: bottom-right, Size: 200}, ActionButtonPush: {playerController: Player}}
- name: Player
  PlayerController: {Joystick: Stick, )" +
             tuning + R"(}
)" + more);
    }

    void Reveal() {
        Game().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Game().GameState == MiniGame::eGameStates::Play; }, 10));
    }

    static PlayerTestGame& Game() { return On<PlayerTestGame>("Game"); }
    static PlayerController& Player() { return On<PlayerController>("Player"); }
    static PlayerStats& Stats() { return On<PlayerStats>("Game"); }

    void Key(hoplark::Key key, bool down) {
        world.Service<InputSystem>().Post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key});
    }
    /// Until the avatar has just landed and takes its next input.
    [[nodiscard]] bool RunToLanding(float seconds = 5) {
        if (!RunUntil([] { return Player().WaitForIdle; }, seconds)) return false;
        return RunUntil([] { return !Player().WaitForIdle; }, seconds);
    }
    /// A tap of the action button for a high jump, then the button held once the avatar is 4.3 m up, where a charge
    /// begins; false if the avatar never gets there.
    [[nodiscard]] bool HoldActionAtTheTop() {
        Key(Key::Space, true);
        RunFrames(1);
        Key(Key::Space, false);
        if (!RunToLanding()) return false;
        if (!RunUntil([] { return Player().DistanceBetweenFloor >= 4.3f; }, 3)) return false;
        Key(Key::Space, true);
        return true;
    }
    /// Until the avatar is on its way down.
    [[nodiscard]] bool RunToDescent(float seconds = 5) {
        for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) {
            const float before = Player().AvatarCentre().y;
            RunFrames(1);
            if (Player().AvatarCentre().y < before - 1e-4f) return true;
        }
        return false;
    }
};

}  // namespace hoplark
