/*
 * Fills the current world's register with a fixed set of scenes and their doors, and switches the
 * log window on when the initializer starts. Starting does not fill the register; that waits for
 * the Run action.
 */
#include "core/levels/LevelsManager.h"

#include "core/logging/ConsoleLog.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

LevelsManager& LevelsManager::Current() {
    return World::Current().Service<LevelsManager>();
}

void LevelsManager::Initialize() {
    State = StateId::ManagerInitializingInProgress;
    // The scenes must all be added before the doors, which are made by walking the register.
    // Adding replaces, so a second call begins these scenes again without their old doors.
    for (const std::string name : {"CharacterFirstPerson", "CharacterThirdPerson", "Car", "0"}) AddScene(name);
    FillScenesWithFakeDoors();
    State = StateId::Ready;
}

void LevelsManager::FillScenesWithFakeDoors() {
    for (const auto& [id, scene] : LevelIds) FillSceneWithFakeDoors(id);
}

void LevelsManager::FillSceneWithFakeDoors(const std::string& sceneId) {
    if (sceneId == SceneDefinition::FakeId) return;
    for (auto& [id, scene] : LevelIds) {
        if (id != sceneId) scene.RegisterExitDoor({"door_to_" + id, id, std::string(EnterPointDefinition::FakeId)});
    }
}

void MainInitializer::Describe(Schema<MainInitializer>& type) {
    type.Action("Run", &MainInitializer::Run);
}

void MainInitializer::OnStart() {
    ConsoleLog::ShowLogWindow(true);
}

}  // namespace hoplark
