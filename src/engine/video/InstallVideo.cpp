/*
 * Installs the film player as a service of the world and lists it among the things that graphics
 * draws.
 */
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "engine/video/FullScreenMovie.h"

namespace hoplark {

void InstallVideo(World& world, TypeRegistry&) {
    Graphics::AddDrawable(world.Install<FullScreenMovie>());
}

}  // namespace hoplark
