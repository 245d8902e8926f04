#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "games/larkmansays/LarkManSaysRecords.h"

namespace hoplark {

class Animator;
class MeshRenderer;

/// One coloured field on the court of the memory game. It lights up, with its own tone, when the game shows it and
/// when it is pounded in turn, and reports its colour when the avatar ground-pounds it.
class LarkManSaysField : public Component {
public:
    static constexpr const char* kAppearState = "ssFieldCylinderAppear";

    eSSFieldColor color = eSSFieldColor::blue;
    Ref<MeshRenderer> mainRenderer;      ///< the field on the court
    Ref<MeshRenderer> cylinderRenderer;  ///< the column of light
    Ref<Animator> cylinderAnimator;      ///< plays the column's rise and fall
    std::string toneSound;               ///< the sound pool's id, played as the field lights; empty for none

    static void Describe(Schema<LarkManSaysField>& type);

    void SetColor(eSSFieldColor fieldColor, const Asset<Material>& material);
    /// Lights the field up from the start of its clip.
    void ActivateField();
    void RemoveFieldFromPlay();

    void OnTriggerStay(Collider& other) override;
};

}  // namespace hoplark
