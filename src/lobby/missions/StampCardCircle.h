#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class StampCardBase;

/// One circle of the stamp card: its number, the reward it gives, and a tap that stamps it.
class StampCardCircle : public Component {
public:
    int currentID = 0;         ///< the circle's number, from 0
    bool isActivated = false;  ///< carries a stamp
    Ref<Label> stampNumber;
    Ref<StampCardBase> stampcard;  ///< the card it belongs to
    Ref<Image> rewardTextureObject;
    Ref<Label> rewardValueText;
    Ref<Animator> animator;  ///< plays "Appear" as the circle's reward is won

    static void Describe(Schema<StampCardCircle>& type);

    /// The circle's button: stamps it, unless it carries a stamp already.
    void Press();
    void ActivateRewardCircle();
    void UpdateGraphic();
    /// A locked circle takes no stamp, and its button answers a tap with its locked sound.
    void Lock(bool locked);
};

}  // namespace hoplark
