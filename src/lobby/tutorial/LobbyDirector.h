#pragma once

#include <string>
#include <vector>

#include "lobby/ui/LobbyPeers.h"

namespace hoplark {

class Button;
class Collider;
class UILogic;

/// Decides what a new player may enter in the lobby and where the game sends them next: it keeps the tutorial stage
/// (dialogue float 10), opens each attraction's gate in the hall and in the menu once its Easy difficulty is unlocked,
/// shows the first-person and park buttons, and picks the next game for the guide's footprints.
class LobbyDirector : public LobbyGates {
public:
    /// The gate of one attraction; any part may be left out.
    struct Gate {
        Ref<Node> WorldButton;        ///< the way to talk about the game, shown while it is open
        Ref<Button> MenuButton;       ///< the game in the menu
        Ref<Node> MenuLockedButton;   ///< its locked twin
        Ref<Collider> Entrance;       ///< the shape across the way in: walked through while open
        Ref<Node> Barrier;            ///< the bar across a closed entrance
        Ref<Node> LockedWorldButton;  ///< the padlock on a closed entrance

        static void Describe(Schema<Gate>& type);
    };

    // The tutorial stages that this component writes; the dialogues write the others.
    static constexpr float kGuideStage = 15;         ///< from here the guide leads to the next game to unlock
    static constexpr float kFirstPersonStage = 20;   ///< from here first-person mode is open
    static constexpr float kZovezeTutorialEnd = 10;  ///< below this the Zoveze tutorial runs

    Ref<UILogic> logic;  ///< shows the guide; the lobby's own if left out
    Ref<Node> infoButton, fpsButton;
    std::vector<Ref<Node>> ZovezeTutorial;  ///< markers that point the way to Zoveze
    Ref<Button> ZovezeMenuButton;
    Ref<Node> ZovezeMenuLockedButton;
    Gate Riot, Slam, Jump, Foam, Fruit;  ///< the coin game, basketball, Rezure Reze, Zovi Duve, Dezod Edod

    static void Describe(Schema<LobbyDirector>& type);

    void LockOff() override;
    void Direct();
    void Redirect() override;

    /// The talk spot that the guide leads to, or "" for none: where `Direct` last sent the player.
    const std::string& Destination() const { return destination_; }

    void OnStart() override;

private:
    Routine FirstRun();
    void AdvanceStage();
    std::string NextGame() const;

    std::string destination_;
};

}  // namespace hoplark
