/*
 * Gives the world its audio system and adds the component types for sources, filters and listeners
 * to the registry.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void InstallAudio(World& world, TypeRegistry& types) {
    world.Install<AudioSystem>();
    types.Add<SoundSource, LowPassFilter, SoundListener>();
}

}  // namespace hoplark
