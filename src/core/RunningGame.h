#pragma once

#include "engine/scene/Scenes.h"

namespace hoplark {

/// What the scene toolkit needs to know of the mini-game in the scene. The mini-game's component implements it.
class RunningGame {
public:
    virtual ~RunningGame() = default;

    virtual bool IsPaused() const = 0;
    /// Where the player's avatar stands; empty if the game has none.
    virtual Ref<Node> AvatarNode() = 0;
    /// The fader has begun to reveal the scene, so the game may start.
    virtual void SceneFadeIsDone() = 0;
};

/// A hold on the scene's running game, which looks for one whenever it has none.
class RunningGameRef {
public:
    /// Null without a game. The pointer must not be kept beyond the call at hand.
    RunningGame* Find() {
        if (!game_) {
            Scenes::FindWhere([&](Node& node) {
                for (const Ref<Component>& component : node.GetAll()) {
                    if (component->As<RunningGame>()) game_ = component;
                }
                return static_cast<bool>(game_);
            });
        }
        return Known();
    }

    /// The game that was found before, without a new search.
    RunningGame* Known() const { return game_ ? game_->As<RunningGame>() : nullptr; }

private:
    Ref<Component> game_;
};

}  // namespace hoplark
