/*
 * Reads keyed curves and samples them with easing. ReadKeys yields keys in rising order of time,
 * the caller fills in their values as Read does, and the constructor then works out the slopes,
 * joining the ends if there is a period. Sample takes the key that KeyAt finds and blends towards
 * the next one, using the ease of that next key.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

using Key = Curve::Key;

/// Seconds by which a key counts as reached early, since frame times never add up exactly.
constexpr float kSlack = 1e-4f;

// Arcs of one parabola meet the value 1 at 4/11, 8/11, 10/11 and 1, dipping to 0.75, 0.9375 and
// 0.984375 between.
float Bounced(float t) {
    constexpr float kFall = 7.5625f;
    const auto hop = [&](float top, float height) { return kFall * (t - top) * (t - top) + height; };
    if (t < 4 / 11.f) return hop(0, 0);
    if (t < 8 / 11.f) return hop(6 / 11.f, 0.75f);
    return t < 10 / 11.f ? hop(9 / 11.f, 0.9375f) : hop(10.5f / 11, 0.984375f);
}

/// The harmonic mean of the slopes on either side, which keeps the curve between its keys.
Vec4 SlopeBetween(const Key& before, const Key& key, const Key& after, float timeBefore, float timeAfter) {
    const Vec4 in = (key.value - before.value) / timeBefore;
    const Vec4 out = (after.value - key.value) / timeAfter;
    Vec4 slope(0);
    for (int i = 0; i < 4; ++i) {
        // Slopes of 1 and 3 give 1.5. If the signs differ or one is 0, the slope stays 0, which
        // also avoids a division by zero.
        if (in[i] * out[i] > 0) slope[i] = 2 * in[i] * out[i] / (in[i] + out[i]);
    }
    return slope;
}

}  // namespace

float Eased(Ease ease, float weight) {
    const float t = Clamp01(weight);
    const float left = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return t < 1 ? 0 : 1;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - left * left;
        // Halfway this gives 1.0875, and it settles back to 1 at the end.
        case Ease::Back: return 1 - left * left * (2.7f * left - 1.7f);
        case Ease::Elastic: return 1 - left * std::exp2(-7 * t) * std::cos(t * 6 * kPi);
        case Ease::Bounce: return Bounced(t);
        case Ease::Smooth:
        case Ease::InOut: break;
    }
    return SmoothStep(0, 1, t);
}

float ReadClipTime(const Value& time, float length) {
    const std::string& text = time.Text();
    return text.ends_with('%') ? time.WithText(text.substr(0, text.size() - 1)).Float() / 100 * length : time.Float();
}

std::vector<Key> Curve::ReadKeys(const Value& keys, float length, Ease ease) {
    if (!keys.IsMap()) return {Key{.source = keys}};
    std::vector<Key> read;
    for (const auto& [label, value] : keys.Members()) {
        const std::vector<std::string> words = Strings::Split(label, ' ');
        const float time = ReadClipTime(value.WithText(words[0]), length);
        // Equal times are refused too, since the spans between keys are divisors later.
        if (!read.empty() && time <= read.back().time) value.Fail("keys must be in the order of their times");
        read.push_back({time, Vec4(0), words.size() > 1 ? hoplark::Read<Ease>(value.WithText(words[1])) : ease, value});
    }
    if (read.empty()) keys.Fail("a curve needs a key");
    return read;
}

Curve Curve::Read(const Value& keys) {
    std::vector<Key> read = ReadKeys(keys, 1, Ease::Smooth);
    for (Key& key : read) key.value.x = key.source.Float();
    return Curve(std::move(read));
}

Curve::Curve(std::vector<Key> keys, float period) : keys_(std::move(keys)) {
    const bool wraps = period > 0 && keys_.size() > 1;
    // Keys at 0 and 0.5 with a period of 1 gain a copy of the first at 1. A key already there is
    // kept instead.
    if (wraps && keys_.back().time < period - kSlack) {
        Key again = keys_.front();
        again.time += period;
        keys_.push_back(again);
    }
    const auto span = [&](size_t i) { return keys_[i + 1].time - keys_[i].time; };
    for (size_t i = 1; i + 1 < keys_.size(); ++i) {
        keys_[i].slope = SlopeBetween(keys_[i - 1], keys_[i], keys_[i + 1], span(i - 1), span(i));
    }
    if (!wraps) return;

    // The curve may end elsewhere than it began, as a full spin does; it is the slopes that must meet.
    const size_t last = keys_.size() - 1;
    // The key before the last, moved back one period. For a spin of 0, 180, 360 at 0, 0.5, 1 it
    // becomes -180 at -0.5, so the slope at the join is 360, as elsewhere.
    Key before = keys_[last - 1];
    before.value += keys_[0].value - keys_[last].value;
    before.time -= period;
    keys_[0].slope = keys_[last].slope = SlopeBetween(before, keys_[0], keys_[1], span(last - 1), span(0));
    // Fills the stretch before a late first key: keys at 0.2 and 0.8 with period 1 gain one at
    // -0.2.
    if (keys_[0].time > kSlack && before.time < keys_[0].time) keys_.insert(keys_.begin(), before);
}

const Key& Curve::KeyAt(float time) const {
    // There must be at least one key; Sample checks this first.
    const auto next = std::ranges::upper_bound(keys_, time + kSlack, {}, &Key::time);
    return next == keys_.begin() ? *next : *(next - 1);
}

Vec4 Curve::Sample(float time) const {
    if (keys_.empty()) return Vec4(0);
    const Key& from = KeyAt(time);
    // The slack can yield a key slightly ahead of `time`; its value is then used as it is.
    if (&from == &keys_.back() || time <= from.time) return from.value;

    const Key& to = *(&from + 1);
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const Vec4 eased = from.value + (to.value - from.value) * Eased(to.ease, t);
    if (to.ease != Ease::Smooth) return eased;
    // Adding the slopes makes this a cubic Hermite curve. The extra term is 0 at both keys, so
    // their values are still met exactly.
    return eased + (from.slope * (1 - t) - to.slope * t) * (span * t * (1 - t));
}

}  // namespace hoplark
