#include "avatar/faces/FaceAnimator.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void FaceAnimator::Describe(Schema<FaceAnimator>& type) {
    type.Field("faceState", &FaceAnimator::faceState).Action("SetFace", &FaceAnimator::SetFace);
}

Ref<Animator> FaceAnimator::headAnimation() const {
    return Owner().Get<Animator>();
}

void FaceAnimator::OnStart() {
    headAnimation()->SetTrigger(EnumName(faceState));
}

void FaceAnimator::SetFace(FaceState face) {
    if (face == faceState) return;
    // If the last trigger has not been used yet, it could fire after this one and leave the wrong face on.
    headAnimation()->ResetTrigger(EnumName(faceState));
    headAnimation()->SetTrigger(EnumName(face));
    faceState = face;
}

}  // namespace hoplark
