#pragma once

#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"

namespace hoplark {

/// The whole game, put together, with no window: what the program, the driver and the benchmarks each run in their way.
class Game {
public:
    /// Throws std::runtime_error, with one line for the user, if the game cannot run as asked.
    explicit Game(const GameOptions& options);

    /// Loads the first scene. Throws ContentError if that fails.
    void Begin();
    void RunFrame();

    Platform platform;
    Content content;
    World world;

private:
    std::string firstScene_;
};

}  // namespace hoplark
