// Where a node stands. World placements are worked out when they are asked for.
#include <cmath>

#include "engine/scene/Node.h"

namespace hoplark {

// A node that is already stale ends the walk, because all below it is stale too. Moving a node
// twice between two reads thus visits its subtree once.
void Node::MarkMoved() {
    if (std::exchange(placement_.stale, true)) return;
    for (const auto& child : children_) child->MarkMoved();
}

// Asking the parent for its placement first refreshes every stale node above, so a fresh node
// never lies under a stale one, which MarkMoved relies on. The version goes up here and not on
// each move, so several moves between two reads count as one.
void Node::Place() const {
    placement_.matrix = Compose(position_, rotation_, scale_);
    placement_.rotation = rotation_;
    if (parent_) {
        const Placement& above = parent_->Placed();
        placement_.matrix = above.matrix * placement_.matrix;
        placement_.rotation = above.rotation * rotation_;
    }
    placement_.stale = false;
    ++placement_.version;
}

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(position_, position) != position) MarkMoved();
}

void Node::SetLocalRotation(Quat rotation) {
    if (rotation == rotation_) return;
    rotation_ = glm::normalize(rotation);
    MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(scale_, scale) != scale) MarkMoved();
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->PointToLocal(position) : position);
}

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

// Measures each matrix column along the turned axis rather than by its length, which keeps the
// sign: an unturned node scaled by -2 in x reads -2, not 2.
Vec3 Node::WorldScale() const {
    const Mat4& matrix = WorldMatrix();
    const glm::mat3 axes = glm::mat3_cast(Rotation());
    return {Dot(Vec3(matrix[0]), axes[0]), Dot(Vec3(matrix[1]), axes[1]), Dot(Vec3(matrix[2]), axes[2])};
}

Vec3 Node::PointToLocal(Vec3 world) const {
    // Undone level by level rather than by inverting the matrix, which a scale of 0 anywhere above would spoil.
    Vec3 point = Inverse(rotation_) * ((parent_ ? parent_->PointToLocal(world) : world) - position_);
    // With a parentless node at x = 10, scaled by 2, world x = 14 gives 4 and then 2.
    for (int axis = 0; axis < 3; ++axis) point[axis] = scale_[axis] == 0 ? 0 : point[axis] / scale_[axis];
    return point;
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Node::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = Normalized(target - Position());
    if (direction != Vec3(0)) SetRotation(LookRotation(direction, up));
}

}  // namespace hoplark
