#pragma once

#include <vector>

#include "engine/content/Value.h"
#include "engine/math/Math.h"

namespace hoplark {

/// How a curve arrives at a key.
enum class Ease {
    Smooth,  ///< flows through the keys, and comes to rest at each peak without passing it
    Linear,
    Step,
    In,
    Out,
    InOut,
    Back,  ///< overshoots once
    Elastic,
    Bounce,
};

/// Bends a weight from 0 to 1.
float Eased(Ease ease, float weight);

/// Up to four numbers that change over time. As a field, content writes one number's keys: `{0: 1, 0.5 out: 3}`.
class Curve {
public:
    struct Key {
        float time = 0;
        Vec4 value{0};
        Ease ease = Ease::Smooth;
        Value source;  ///< the value as it was written
        Vec4 slope{0};
    };

    Curve() = default;
    /// With a `period` the curve runs from its last key round to its first.
    explicit Curve(std::vector<Key> keys, float period = 0);
    static Curve Read(const Value& keys);

    /// Reads the times of `{0: a, 0.2 back: b, 100%: c}`, or makes one key of anything else. Leaves the values unread.
    static std::vector<Key> ReadKeys(const Value& keys, float length, Ease ease);

    bool IsEmpty() const { return keys_.empty(); }
    /// Before the first key and after the last the curve stays level. An empty curve is 0.
    Vec4 Sample(float time) const;
    float Evaluate(float time) const { return Sample(time).x; }
    /// The last key that has been reached, or else the first.
    const Key& KeyAt(float time) const;

private:
    std::vector<Key> keys_;
};

/// Seconds, or a share of `length` as in "50%".
float ReadClipTime(const Value& time, float length);

}  // namespace hoplark
