#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

/// Shows or hides scene objects on the park's unattended screen, and leaves them as they are in the game.
class FranchiseSwitch : public Component {
public:
    bool enableObject = false;  ///< on the kiosk, the objects are shown (or else hidden)
    std::vector<Ref<Node>> SceneObjects;

    static void Describe(Schema<FranchiseSwitch>& type);

    void OnCreate() override;
};

}  // namespace hoplark
