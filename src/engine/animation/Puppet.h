#pragma once

#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Node.h"

namespace hoplark {

/// A value for each property of a controller.
class Pose {
public:
    struct Slot {
        Vec4 value{0};                    ///< a rotation is a quaternion
        const Curve::Key* key = nullptr;  ///< for a property that jumps
        unsigned keyedParts = 0;          ///< a bit for each number that a clip has set; 0 while the slot is at rest
    };

    /// Moves this pose so far towards the other.
    void Blend(const Pose& other, float weight, const AnimatorController& controller);

    std::vector<Slot> slots;
};

/// The nodes and fields that an animator moves, and how they stood at rest.
class Puppet {
public:
    /// The node that a track's path means: by the path itself, else the first of that name below `root`.
    static Ref<Node> FindTarget(Node& root, std::string_view path);

    /// Looks every property up again. One that was bound to the same object before keeps its pose at rest.
    void Bind(Node& root, const AnimatorController& controller);
    /// True when something that was bound has been destroyed.
    bool IsBroken() const;

    const Pose& RestPose() const { return rest_; }
    /// Lays a clip, at so many seconds, over a pose.
    void Sample(const AnimatorController::Motion& motion, float time, Pose& pose) const;
    /// Writes what the pose keys, and puts back to rest what it has stopped keying. Everything else is left to code.
    void Apply(const Pose& pose);
    /// Where the pose deactivates the animator's own node, that waits for this call, so that the events are still
    /// heard.
    void FinishPose();
    /// Makes the next `Apply` write the properties that jump even where their key is the same.
    void ForgetKeys();

private:
    struct Strand {
        AnimatedProperty property;
        Ref<Node> node;
        Ref<Component> component;
        FieldAccess field;
        bool bound = false;
        Vec4 rest{0};  ///< a rotation as Euler angles
        std::shared_ptr<void> restOfField;
        unsigned writtenParts = 0;
        const Curve::Key* writtenKey = nullptr;
    };

    static Strand Tie(Node& root, const AnimatedProperty& property);
    void Write(Strand& strand, Pose::Slot slot);
    void Switch(Node& node, bool active);
    static void WriteField(Strand& strand, const Pose::Slot& slot, bool keyChanged);

    Ref<Node> root_;
    std::vector<Ref<Node>> toSwitchOff_;
    std::vector<Strand> strands_;
    Pose rest_;
};

}  // namespace hoplark
