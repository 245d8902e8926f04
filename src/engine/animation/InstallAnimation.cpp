/*
 * Advances the animators that are live once in each animation stage, by real time or by the
 * engine's ordinary frame time as each asks, and registers both this system and the Animator type
 * when the engine sets up a world.
 */
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

class AnimationSystem : public System {
public:
    void Run(Stage stage) override {
        if (stage != Stage::Animation) return;
        for (Animator* animator : World::Current().Live<Animator>()) {
            if (!animator->IsLive()) continue;
            const float seconds = animator->UnscaledTime ? Time::RealDelta() : Time::Delta();
            animator->Guard("the animation", [&] { animator->Advance(seconds); });
        }
    }
};

}  // namespace

void InstallAnimation(World& world, TypeRegistry& types) {
    world.Install<AnimationSystem>();
    types.Add<Animator>();
}

}  // namespace hoplark
