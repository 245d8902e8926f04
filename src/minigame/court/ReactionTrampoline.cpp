/*
 * Plays a landing effect by copying the particle template, sizing and tinting the copy by the
 * jump's energy, and leaving the copy to a timed destroy.
 */
#include "minigame/court/ReactionTrampoline.h"

#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/EnergyExtensions.h"

namespace hoplark {
namespace {

constexpr float kBurstSeconds = 3;  // long enough for any impact effect to have played out

}  // namespace

void ReactionTrampoline::Describe(Schema<ReactionTrampoline>& type) {
    type.Base<TrampolineBehaviour>()
        .Field("ImpactParticles", &ReactionTrampoline::ImpactParticles)
        .Field("ImpactParticlesOffset", &ReactionTrampoline::ImpactParticlesOffset)
        .Field("ImpactParticleScaleBias", &ReactionTrampoline::ImpactParticleScaleBias)
        .Field("ImpactParticleScaleEnergyFactor", &ReactionTrampoline::ImpactParticleScaleEnergyFactor)
        .Field("X", &ReactionTrampoline::X)
        .Field("Y", &ReactionTrampoline::Y)
        .Action("SpawnJumpParticles", &ReactionTrampoline::SpawnJumpParticles);
}

void ReactionTrampoline::SpawnJumpParticles(Vec3 position, float energy) {
    // Without a template a landing simply shows no burst.
    if (!ImpactParticles) return;
    const Ref<Node> burst = ImpactParticles->Copy(position + Vec3(0, ImpactParticlesOffset, 0), kNoRotation);
    // The changes go to the copy's effects, so the template keeps its own size and tint for the
    // next landing.
    for (const Ref<ParticleEffect>& effect : burst->FindAll<ParticleEffect>()) {
        // With the default factor and bias, energy 5 gives 1.3 * 5 + 4 = 10.5.
        effect->SizeScale = ImpactParticleScaleEnergyFactor * energy + ImpactParticleScaleBias;
        effect->Tint = EnergyExtensions::EnergyColor(energy);
    }
    burst->Destroy(kBurstSeconds);
}

}  // namespace hoplark
