#pragma once

#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"

namespace hoplark {

class LocalBackend;

/// The whole game, put together, with no window: what the program, the driver and the benchmarks each run in their way.
class Game {
public:
    /// Throws std::runtime_error, with one line for the user, if the game cannot run as asked.
    explicit Game(const GameOptions& options);
    ~Game();

    /// Starts the backend and loads the first scene. Throws std::runtime_error if either fails.
    void Begin();
    void RunFrame();

    Platform platform;
    std::unique_ptr<LocalBackend> backend;  ///< empty when the game uses one elsewhere
    Content content;
    World world;
};

}  // namespace hoplark
