#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace hoplark {

/// How one run of the game is set up.
struct GameOptions {
    PlatformOptions platform;
    int width = 1280;
    int height = 720;
    std::string scene;             ///< where start-up leads; empty for the usual place
    std::optional<uint64_t> seed;  ///< nothing for a new one each run
    bool kiosk = false;            ///< the park's unattended screen
    bool demo = false;             ///< the game picker of open days
};

enum class Program { Game, Driver };

struct CommandLine {
    GameOptions game;
    std::string script;  ///< the driver's
    bool helpShown = false;

    /// Throws std::runtime_error, with one line for the user, at a bad option.
    static CommandLine Parse(Program program, int argc, const char* const* argv);
};

}  // namespace hoplark
