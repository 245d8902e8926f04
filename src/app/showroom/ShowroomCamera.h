#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Trails the player round the showroom without ever leaving the hall.
class ShowroomCamera : public Component {
public:
    Ref<Node> Target;
    Vec3 Offset{0};
    Vec3 Lowest{0};  ///< the corners of the box that it stays in
    Vec3 Highest{0};
    Vec3 Aim{0};  ///< what it looks at, from the target

    static void Describe(Schema<ShowroomCamera>& type);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    Vec3 focus_{0};
    Vec3 velocity_{0};
};

}  // namespace hoplark
