#include "app/Game.h"

#include <fmt/format.h>

#include <random>

#include "app/BackendLink.h"
#include "app/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/TypeRegistry.h"
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

constexpr const char* kFirstScene = "Showroom";
constexpr int kFramesBetweenSaves = 60;

}  // namespace

Game::Game(const GameOptions& options)
    : platform(options.platform),
      world(options.seed.value_or(std::random_device()())),
      firstScene_(options.scene.empty() ? kFirstScene : options.scene) {
    if (!options.scene.empty() && !Scenes::Lookup(options.scene)) {
        throw std::runtime_error(fmt::format("there is no scene '{}' (there are: {})", options.scene,
                                             fmt::join(content.List("scenes", ".yaml"), ", ")));
    }
    InstallEngine(world);
    RegisterGameTypes(TypeRegistry::Current());
    Screen::Resize(options.width, options.height);
}

Game::~Game() = default;

void Game::Begin() {
    backend = StartBackendIfNeeded(platform);
    Scenes::Load(firstScene_);
    world.Settle();
    if (!Scenes::IsLoaded(firstScene_))
        throw ContentError(fmt::format("the scene '{}' could not be loaded", firstScene_));
}

void Game::RunFrame() {
    platform.clock.Advance(std::chrono::duration<double>(1.0 / 60));
    world.RunFrame();
    if (Time::Frame() % kFramesBetweenSaves == 0) platform.stored.Save();
}

}  // namespace hoplark
