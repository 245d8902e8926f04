#pragma once

#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/content/Content.h"
#include "engine/scene/types/ValueType.h"

namespace hoplark {

/// Something that clips can key: a node's place or switch, or a registered field of one of its components.
struct AnimatedProperty {
    enum class Kind { Position, Rotation, Scale, Active, Field };

    std::string path;  ///< from the animator's node
    Kind kind = Kind::Position;
    std::string component;
    std::string field;

    bool operator==(const AnimatedProperty&) const = default;
};

/// A movement over time, with the events that it raises on the way. See docs/content/animation.md.
struct AnimationClip {
    struct Track {
        AnimatedProperty property;
        Curve curve;
        int axis = -1;          ///< the one part of a position, rotation or scale that is keyed; -1 for all
        bool relative = false;  ///< the keys are added to the pose at rest
        bool jumps = false;     ///< the keys are not numbers, and each holds until the next
        bool optional = false;  ///< the animated node need not be there
        Value source;
    };

    struct Event {
        float time = 0;  ///< as a share of the length
        Value call;      ///< a binding, or a message to the animator's node
        bool isMessage = false;
        bool optional = false;  ///< nobody need listen
    };

    static Asset<AnimationClip> Load(const Value& source);

    float length = 1;  ///< seconds
    bool loops = false;
    Vec3 travel{0};  ///< how far the movement would carry its figure in one pass
    std::vector<Track> tracks;
    std::vector<Event> events;  ///< in the order of their times
};

}  // namespace hoplark
