#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace hoplark {

/// The number that stands for a parameter's name or for a state's full path ("Base Layer.Group.State").
constexpr int AnimationId(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash);
}

/// The plan of a state machine, shared by all the animators that run it. See docs/content/animation.md.
struct AnimatorController {
    struct Parameter {
        enum class Kind { Float, Int, Bool, Trigger };
        std::string name;
        int id = 0;
        Kind kind = Kind::Float;
        float initial = 0;
    };

    struct Condition {
        enum class Test { Above, Below, Equal, Unequal };
        int parameter = 0;
        Test test = Test::Unequal;
        float number = 0;
    };

    struct Transition {
        int target = 0;  ///< a state or a group of the same layer
        std::vector<Condition> conditions;
        std::optional<float> after;  ///< the normalised time at which it may be taken
        float fade = 0;              ///< seconds
        float offset = 0;            ///< the normalised time at which the target begins
        bool again = false;          ///< one from any state may restart the state that is playing
    };

    /// A clip with, for each of its tracks, the number of that property in `properties`.
    struct Motion {
        Asset<AnimationClip> clip;
        std::vector<int> properties;
        float threshold = 0;  ///< where it lies in a blend
    };

    struct State {
        std::string name;
        std::string path;  ///< "Layer.Group.State"
        std::string tag;
        std::vector<Motion> motions;  ///< none, one, or those of a blend in rising order
        int blendBy = -1;             ///< these three are parameters, or -1
        int speedBy = -1;
        int timeBy = -1;
        float speed = 1;
        std::vector<Transition> transitions;
        /// Only a group has these: where it leads when it is entered. The last one has no condition.
        std::vector<Transition> entries;

        /// By "State", "Group.State", "Layer.State" or the full path.
        bool IsNamed(std::string_view wanted) const;
    };

    struct Layer {
        std::string name;
        float weight = 1;
        int start = 0;
        std::vector<State> states;
        std::vector<Transition> fromAnyState;

        /// -1 when there is none.
        int FindState(std::string_view wanted) const;
    };

    /// A clip by itself loads as a machine with the one state "Play".
    static Asset<AnimatorController> Load(const Value& source);

    int FindParameter(int id) const;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<AnimatedProperty> properties;  ///< all that its clips key
};

}  // namespace hoplark
