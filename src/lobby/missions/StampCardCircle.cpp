/*
 * Passes a tap on one stamp circle to the card it belongs to, and shows the circle's number and
 * its reward. The card fills in the fields and then calls UpdateGraphic; Press hands back
 * currentID, and the stamping itself is left to the card.
 */
#include "lobby/missions/StampCardCircle.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/missions/StampCardBase.h"

namespace hoplark {

void StampCardCircle::Describe(Schema<StampCardCircle>& type) {
    type.Field("currentID", &StampCardCircle::currentID)
        .Field("isActivated", &StampCardCircle::isActivated)
        .Field("stampNumber", &StampCardCircle::stampNumber)
        .Field("stampcard", &StampCardCircle::stampcard)
        .Field("rewardTextureObject", &StampCardCircle::rewardTextureObject)
        .Field("rewardValueText", &StampCardCircle::rewardValueText)
        .Field("animator", &StampCardCircle::animator)
        .Action("Press", &StampCardCircle::Press)
        .Action("ActivateRewardCircle", &StampCardCircle::ActivateRewardCircle)
        .Action("UpdateGraphic", &StampCardCircle::UpdateGraphic);
}

void StampCardCircle::Press() {
    if (!isActivated && stampcard) stampcard->Stamp(currentID);
}

// Picture and animator are both optional, and isActivated is set without them; from then on Press
// does nothing.
void StampCardCircle::ActivateRewardCircle() {
    if (rewardTextureObject) rewardTextureObject->Owner().SetActive(true);
    if (animator) animator->Play("Appear");
    isActivated = true;
}

// Circles count from 0 in code and from 1 on screen: currentID 0 reads "1".
void StampCardCircle::UpdateGraphic() {
    if (stampNumber) stampNumber->Text = std::to_string(currentID + 1);
}

}  // namespace hoplark

namespace hoplark {

// Leaves isActivated alone, so the stamped state has to be set separately.
void StampCardCircle::Lock(bool locked) {
    if (const Ref<Button> button = Owner().Get<Button>()) button->Interactable = !locked;
}

}  // namespace hoplark
