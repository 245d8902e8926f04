#include "engine/Engine.h"

#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void InstallEngine(World& world) {
    // Systems that share a stage run in this order.
    TypeRegistry& types = TypeRegistry::Current();
    world.Install<InputSystem>();
    InstallPhysics(world, types);
    InstallNavigation(world, types);
    InstallAnimation(world, types);
    // Before the sound, which hears what a film has queued in the same frame.
    InstallVideo(world, types);
    InstallAudio(world, types);
    InstallRender(world, types);
    InstallUi(world, types);
    InstallAr(world, types);
    Graphics::AddDrawable(world.Install<GuiSystem>());
}

}  // namespace hoplark
