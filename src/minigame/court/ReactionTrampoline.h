#pragma once

#include "minigame/court/TrampolineBehaviour.h"

namespace hoplark {

class Node;

/// One cell of a mini-game's court: a trampoline that knows its column and row, and puffs a burst coloured by a
/// jump's energy where a jump lands on it.
class ReactionTrampoline : public TrampolineBehaviour {
public:
    Ref<Node> ImpactParticles;                     ///< a template with a particle effect
    float ImpactParticlesOffset = 0.2f;            ///< height of the burst over the point of impact
    float ImpactParticleScaleBias = 4;             ///< size of the burst's particles at energy 0, as a multiple
    float ImpactParticleScaleEnergyFactor = 1.3f;  ///< what each unit of energy adds to that multiple
    int X = 0;                                     ///< the cell's column on its court
    int Y = 0;                                     ///< and its row

    static void Describe(Schema<ReactionTrampoline>& type);

    /// A burst at a point in the world, which clears itself away once it has played.
    void SpawnJumpParticles(Vec3 position, float energy);
};

}  // namespace hoplark
