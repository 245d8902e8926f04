#pragma once

namespace hoplark {

class TypeRegistry;
class World;

/// Gives a new world the engine's systems and makes the engine's components known to content.
void InstallEngine(World& world);

// Each of the engine's folders installs its own. None of them opens a device: that waits until something is to be drawn
// or heard.
void InstallAnimation(World& world, TypeRegistry& types);
void InstallAr(World& world, TypeRegistry& types);
void InstallAudio(World& world, TypeRegistry& types);
void InstallNavigation(World& world, TypeRegistry& types);
void InstallPhysics(World& world, TypeRegistry& types);
void InstallRender(World& world, TypeRegistry& types);
void InstallUi(World& world, TypeRegistry& types);
void InstallVideo(World& world, TypeRegistry& types);

}  // namespace hoplark
