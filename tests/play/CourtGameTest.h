#pragma once

#include "minigame/player/PlayerController.h"
#include "play/PlayTest.h"

namespace hoplark {

/// A scene with the avatar on a court, opened at the size the drawing budget is measured at, and played once the
/// avatar has begun to bounce.
class CourtGameTest : public PlayTest {
protected:
    Driver& LaunchIntoPlay(const std::string& scene) {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        Driver& game = Launch(scene, options);
        game.WaitUntil([this] { return Jumper().State == PlayerController::eStates::Jump; }, "play");
        return game;
    }
    PlayerController& Jumper() { return *Named("Jumper").Get<PlayerController>(); }
};

}  // namespace hoplark
