/*
 * Checks the options, puts the engine, the component types and the lobby into one World, and moves
 * that world on by a fixed sixtieth of a second at a time. The constructor refuses bad options
 * before it installs the engine. Begin must come before the first RunFrame, since it starts the
 * backend and loads the first scene.
 */
#include "app/Game.h"

#include <fmt/format.h>

#include <random>

#include "app/BackendLink.h"
#include "app/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/TypeRegistry.h"
#include "lobby/LobbyTypes.h"
#include "server/LocalBackend.h"
#include "startup/StartupScenes.h"

namespace hoplark {
namespace {

constexpr int kFramesBetweenSaves = 60;
constexpr const char* kPasscodeSetting = "kioskPasscode";

}  // namespace

Game::Game(const GameOptions& options)
    : platform(options.platform), world(options.seed.value_or(std::random_device()())) {
    if (!options.scene.empty() && !Scenes::Lookup(options.scene)) {
        throw std::runtime_error(fmt::format("there is no scene '{}' (there are: {})", options.scene,
                                             fmt::join(content.List("scenes", ".yaml"), ", ")));
    }
    if (options.kiosk && platform.installation.Text(kPasscodeSetting).empty()) {
        throw std::runtime_error(fmt::format(
            "--kiosk needs a passcode for its first screen, and there is none built in: give it with --set {0}=CODE, "
            "or write \"{0}: CODE\" into settings.yaml in the data folder ({1})",
            kPasscodeSetting, platform.data.Path().string()));
    }
    content.SetSwitch("kiosk", options.kiosk);
    content.SetSwitch("demo", options.demo);
    InstallEngine(world);
    RegisterGameTypes(TypeRegistry::Current());
    InstallLobby(world);
    // The next line compares and stores what Lookup gives back, not the name as it was typed.
    const std::string scene = Scenes::Lookup(options.scene).value_or("");
    // Start-up passes through its own scenes anyway, and must not end in one.
    if (scene != kFirstScene && scene != kLoadingScene) world.Service<StartupDestination>().scene = scene;
    Screen::Resize(options.width, options.height);
}

// Defined here because LocalBackend is incomplete in the header, where unique_ptr could not delete
// it. Members go in reverse order: the world first, the platform last.
Game::~Game() = default;

void Game::Begin() {
    backend = StartBackendIfNeeded(platform);
    Scenes::Load(kFirstScene);
    world.Settle();
    if (!Scenes::IsLoaded(kFirstScene))
        throw ContentError(fmt::format("the scene '{}' could not be loaded", kFirstScene));
}

void Game::RunFrame() {
    platform.clock.Advance(std::chrono::duration<double>(1.0 / 60));
    world.RunFrame();
    // Every 60th frame is once a second of the game's own time, which spares the other 59 a save.
    if (Time::Frame() % kFramesBetweenSaves == 0) platform.stored.Save();
}

}  // namespace hoplark
