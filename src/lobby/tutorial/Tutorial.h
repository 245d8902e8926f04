#pragma once

#include <string>
#include <string_view>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class SceneFade;

/// The scene between the lobby and a player's first go at a game: it shows that game's help page, and goes on to the
/// game, or back to the lobby, when the player says so. A game start comes through here while the stored setting
/// "Difficulty" is 0; the scene sets it to 1, so that the help is shown once.
class Tutorial : public DebugBehaviour {
public:
    static constexpr float kDemoSplashAfter = 15;  ///< seconds since the start, after which a demo shows its splash

    // The help pages, off until one is shown.
    Ref<Node> riot, dodgeEm, rezureReze, basketBall, dezodEdod, levelSelect;
    Ref<Node> splashScreen;
    Ref<SceneFade> sceneFade;
    std::string gameName;  ///< the scene of the game about to be played

    static void Describe(Schema<Tutorial>& type);

    /// The help page of a game's scene, or none (Zovi Duve has none).
    static Ref<Node> Tutorial::*PageFor(std::string_view gameName);

    void ShowPage();
    void StartGame();
    void ExitGame();
    void SetDemoGame(std::string demoGame);

    void OnStart() override;
};

}  // namespace hoplark
