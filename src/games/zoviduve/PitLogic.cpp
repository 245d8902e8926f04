#include "games/zoviduve/PitLogic.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "games/zoviduve/FoamCubeBehaviour.h"
#include "games/zoviduve/ZoviDuveGame.h"

namespace hoplark {

void PitLogic::Describe(Schema<PitLogic>& type) {
    type.Field("badBlockPit", &PitLogic::badBlockPit)
        .Field("gameControl", &PitLogic::gameControl)
        .Field("landEffect", &PitLogic::landEffect)
        .Field("landBurst", &PitLogic::landBurst)
        .Field("rightSound", &PitLogic::rightSound)
        .Field("wrongSound", &PitLogic::wrongSound);
}

void PitLogic::OnCreate() {
    interactLayer = LayerIndex("Ball");
    if (!gameControl) gameControl = Scenes::Find<ZoviDuveGame>();
}

void PitLogic::OnTriggerEnter(Collider& other) {
    if (other.Owner().Layer() != interactLayer) return;
    const Ref<FoamCubeBehaviour> cube = other.Owner().FindAbove<FoamCubeBehaviour>();
    if (!cube || !cube->IsThrown()) return;
    // A good cube belongs in the foam pit and a damaged one in the other.
    Feedback(cube->Owner().Position(), cube->damaged == badBlockPit);
    if (gameControl) {
        if (cube->damaged) {
            if (badBlockPit) {
                gameControl->AddMultiplier();
            } else {
                gameControl->AddBlock(false);
            }
        } else if (!badBlockPit) {
            gameControl->AddBlock(true);
        }
    }
    // Until it goes back, a cube counts at every landing: one that bounces out and in again counts twice, and a torn
    // one that bounces from the bin into the foam first raises the multiplier and then spoils it. It goes back half a
    // second after its first landing; the later landings' calls find it gone, or out on a flight of its own.
    const Ref<FoamCubeBehaviour> returning = cube;
    const int flight = cube->Flight();
    CallAfter(kReturnDelay, [returning, flight] {
        if (returning && returning->IsThrown() && returning->Flight() == flight) returning->ReturnThrowable();
    });
}

void PitLogic::Feedback(Vec3 where, bool right) {
    if (landEffect) {
        landEffect->Owner().SetPosition(where);
        landEffect->Emit(landBurst);
    }
    const std::string& sound = right ? rightSound : wrongSound;
    if (sound.empty()) return;
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(sound);
}

}  // namespace hoplark
