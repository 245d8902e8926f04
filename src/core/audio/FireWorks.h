#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Gives each rocket of the particle effect beside it a launch, a bang and a few crackles. An empty id is silent, and
/// each `Vec2` is a range to draw from.
class FireWorks : public Component {
public:
    std::string ShootSoundID = "FireWorkShoot";
    Vec2 shootPitch{0.75f, 1};
    Vec2 shootVolume{0.05f, 0.25f};
    std::string ExplosionSoundID = "FireWorkExplosion";
    Vec2 explosionPitch{1, 1.2f};
    Vec2 explosionVolume{1, 2};
    std::string CrackleSoundID = "FireWorkCrackle";
    Vec2 cracklePitch{0.75f, 1.25f};
    Vec2 crackleVolume{0.1f, 0.25f};
    float crackleDelay = 0.25f;    ///< seconds from the bang to the first crackle
    float crackleMuyltiplier = 3;  ///< crackles for each bang

    static void Describe(Schema<FireWorks>& type);

    Routine Crackle(Vec3 Position, float Delay);

    void OnLateFrame() override;

private:
    void Explode(Vec3 position);
};

}  // namespace hoplark
