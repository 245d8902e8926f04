#pragma once

#include "core/animation/FaceState.h"
#include "engine/animation/Animator.h"

namespace hoplark {

/// Switches the expression of the head that it is on.
class FaceAnimator : public Component {
public:
    FaceState faceState = FaceState::Default;  ///< the one to start with, then the one shown

    static void Describe(Schema<FaceAnimator>& type);

    void SetFace(FaceState face);

    void OnStart() override;

private:
    Ref<Animator> headAnimation() const;
};

}  // namespace hoplark
