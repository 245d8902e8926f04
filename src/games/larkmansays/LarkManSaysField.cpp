/*
 * Paints, lights and removes one field of the court, and turns the avatar's touch into a step of
 * the sequence. OnTriggerStay takes up the pound that LarkManSaysGameLogic has flagged and hands
 * this field's colour to LarkManSaysFieldLogic, which judges it. For a right pound, that class
 * calls ActivateField in return.
 */
#include "games/larkmansays/LarkManSaysField.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "games/larkmansays/LarkManSaysGameLogic.h"

namespace hoplark {

void LarkManSaysField::Describe(Schema<LarkManSaysField>& type) {
    type.Field("color", &LarkManSaysField::color)
        .Field("mainRenderer", &LarkManSaysField::mainRenderer)
        .Field("cylinderRenderer", &LarkManSaysField::cylinderRenderer)
        .Field("cylinderAnimator", &LarkManSaysField::cylinderAnimator)
        .Field("toneSound", &LarkManSaysField::toneSound)
        .Action("ActivateField", &LarkManSaysField::ActivateField)
        .Action("RemoveFieldFromPlay", &LarkManSaysField::RemoveFieldFromPlay);
}

void LarkManSaysField::SetColor(eSSFieldColor fieldColor, const Asset<Material>& material) {
    // The colour is kept even without a material, since SetStep matches pounds by it and not by
    // what is drawn.
    color = fieldColor;
    if (!material) return;
    if (mainRenderer) mainRenderer->SetMaterial(material);
    if (cylinderRenderer) cylinderRenderer->SetMaterial(material);
}

void LarkManSaysField::ActivateField() {
    if (cylinderAnimator) cylinderAnimator->Play(kAppearState, 0, 0.f);
    if (toneSound.empty()) return;
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) {
        sounds->PlaySoundAtPosition(toneSound, Owner().Position());
    }
}

void LarkManSaysField::RemoveFieldFromPlay() {
    Owner().SetActive(false);
}

void LarkManSaysField::OnTriggerStay(Collider& other) {
    const Ref<LarkManSaysGameLogic> game = LarkManSaysGameLogic::GetInstance();
    if (!game || !game->groundPoundActivated || game->PlayerShape().Target() != &other) return;
    // Cleared before the step is reported, so one pound counts once: if the capsule overlaps two
    // fields, the first to be called takes it and the other finds the flag down.
    game->groundPoundActivated = false;
    if (const Ref<LarkManSaysFieldLogic> logic = LarkManSaysFieldLogic::GetInstance()) logic->SetStep(color);
}

}  // namespace hoplark
