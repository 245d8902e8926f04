/*
 * Makes the rendering components known to the type registry and adds the system that keeps
 * particles and trails moving. That system works from the world's live components at each run and
 * keeps no list of its own.
 */
#include "engine/Engine.h"
#include "engine/capture/GifRecorder.h"
#include "engine/render/BendDeformer.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/MergedScenery.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/effects/BlobShadow.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

/// Moves particles and trails on. It is all that drawing does in a frame that is not drawn.
class EffectSystem : public System {
public:
    void Run(Stage stage) override {
        // The other stages must do nothing, or an effect would advance by the whole frame's time
        // more than once.
        if (stage != Stage::Presentation) return;
        // Read once, so that particles and trails move by the same step.
        const float seconds = Time::Delta();
        for (ParticleEffect* effect : World::Current().Live<ParticleEffect>()) effect->Advance(seconds);
        for (TrailRenderer* trail : World::Current().Live<TrailRenderer>()) trail->Advance(seconds);
    }
};

}  // namespace

void InstallRender(World& world, TypeRegistry& types) {
    types.Add<BendDeformer, Camera, Lighting, MergedScenery, MeshRenderer, SkinnedMeshRenderer>();
    types.Add<BlobShadow, LineRenderer, ParticleEffect, TrailRenderer>();
    types.Add<GifRecorder>();
    world.Install<EffectSystem>();
}

}  // namespace hoplark
