#include "app/showroom/ShowroomCamera.h"

#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void ShowroomCamera::Describe(Schema<ShowroomCamera>& type) {
    type.Field("Target", &ShowroomCamera::Target)
        .Field("Offset", &ShowroomCamera::Offset)
        .Field("Lowest", &ShowroomCamera::Lowest)
        .Field("Highest", &ShowroomCamera::Highest)
        .Field("Aim", &ShowroomCamera::Aim);
}

void ShowroomCamera::OnCreate() {
    focus_ = Target->Position();
}

void ShowroomCamera::OnLateFrame() {
    constexpr float kLagSeconds = 0.35f;
    constexpr float kNearestAim = 2;
    focus_ = SmoothDamp(focus_, Target->Position(), velocity_, kLagSeconds, Time::Delta());
    const Vec3 wanted = focus_ + Offset;
    const Vec3 position = glm::clamp(wanted, Lowest, Highest);
    Owner().SetPosition(position);

    // Held up by a wall, it aims lower and lower, or the player would leave the picture at the bottom.
    const float room = Clamp01((focus_.z - position.z) / -Offset.z);
    Vec3 aim = focus_ + Aim * room;
    aim.z = std::max(aim.z, position.z + kNearestAim);
    Owner().LookAt(aim);
}

}  // namespace hoplark
