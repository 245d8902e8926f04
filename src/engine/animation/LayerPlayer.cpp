/*
 * Plays one layer of an animator controller. Advance moves the playhead of the current state and,
 * during a fade, that of the next, gathers events and travel, ends a finished fade and only then
 * tries transitions. Play, Fade and transitions start a state through Begin. Contribute samples
 * the playheads over the pose from the layers beneath and clears moving_, which the other steps
 * raise when the pose may change.
 */
#include "engine/animation/LayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace hoplark {
namespace {

using Controller = AnimatorController;

/// Normalised time by which a moment counts as reached early, since frame times never add up exactly.
constexpr double kSlack = 1e-5;

/// A state of negative speed plays its clip from the end, while its own time grows like any other's.
double ClipTime(const Controller::State& state, double time) {
    return state.speed < 0 ? 1 - time : time;
}

/// Adds the events passed between two times of a state, in the order they are passed. `fresh` includes those at `from`
/// itself, but none of the pass that lies behind it.
void CollectEvents(const Controller::State& state, const AnimationClip& clip, double from, double to, bool fresh,
                   AnimationOutput& output) {
    if (clip.events.empty()) return;
    const bool backwards = (to < from) != (state.speed < 0);
    // Mirrored if need be, so that time runs forwards from here on.
    const auto along = [&](double clipTime) { return backwards ? 1 - clipTime : clipTime; };
    const double start = along(ClipTime(state, from));
    // The slack keeps an event on a frame boundary from being reported by both frames: the frame
    // that ends there takes it, and the next begins just past it.
    const double begin = start + (fresh ? -kSlack : kSlack);
    const double end = along(ClipTime(state, to)) + kSlack;
    // Passes are counted so that a loop's seam is crossed properly: from 0.9 to 1.2, an event at
    // 0.1 is tried as 0.1 and as 1.1, and only 1.1 falls inside. A clip that does not loop has
    // pass 0 alone.
    const double firstPass = clip.loops ? std::floor(start + kSlack) : 0;
    const double lastPass = clip.loops ? std::floor(end) : 0;
    const size_t count = clip.events.size();
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < count; ++i) {
            const AnimationClip::Event& event = clip.events[backwards ? count - 1 - i : i];
            const double moment = pass + along(event.time);
            if (moment > begin && moment <= end) output.events.push_back(&event);
        }
    }
}

/// How far into its clip a normalised time lies, from 0 to 1.
float Phase(const AnimationClip& clip, double time) {
    // Floor also wraps negative times forwards, so -0.25 gives 0.75 in a loop. A looped time of
    // exactly 1 is phase 0, while a clip that does not loop holds its end at 1.
    return static_cast<float>(clip.loops ? time - std::floor(time) : std::clamp(time, 0.0, 1.0));
}

}  // namespace

LayerPlayer::LayerPlayer(const Controller& controller, int layer, std::vector<float>& values)
    : controller_(&controller), layer_(&controller.layers[layer]), values_(&values), weight_(layer_->weight) {
    // Enter tests conditions, so the parameter values must be filled in before the player is
    // built.
    current_.state = &Enter(layer_->start);
}

void LayerPlayer::SetWeight(float weight) {
    weight_ = Clamp01(weight);
    moving_ = true;
}

// Follows the first entry transition whose conditions hold, and again from its target, until a
// state has none that holds.
const Controller::State& LayerPlayer::Enter(int state) const {
    for (const Controller::Transition& entry : layer_->states[state].entries) {
        if (Holds(entry)) return Enter(entry.target);
    }
    return layer_->states[state];
}

void LayerPlayer::Play(int state, std::optional<float> normalizedTime) {
    const Controller::State& target = Enter(state);
    const bool fadedTo = next_ && next_->state == &target;
    // A given time restarts even the state that is playing. Without one, a state being faded to
    // takes over at once with its own time, and asking for the current state merely drops the
    // fade.
    if (normalizedTime || (!fadedTo && &target != current_.state)) return Begin(target, 0, normalizedTime.value_or(0));
    if (fadedTo) current_ = *next_;
    // Dropping a fade changes the pose, and this must be noted before next_ is cleared.
    moving_ |= next_.has_value();
    next_.reset();
}

void LayerPlayer::Fade(int state, float seconds, std::optional<float> normalizedTime) {
    const Controller::State& target = Enter(state);
    // While fading, the state to compare with is the one being faded to, so repeated calls do not
    // restart the fade.
    if (normalizedTime || &target != (next_ ? next_->state : current_.state))
        Begin(target, seconds, normalizedTime.value_or(0));
}

void LayerPlayer::Begin(const Controller::State& state, float fadeSeconds, float normalizedTime) {
    const Playhead playhead{&state, normalizedTime, normalizedTime};
    entered_ = moving_ = true;
    if (fadeSeconds <= 0) {
        current_ = playhead;
        next_.reset();
        return;
    }
    // Only two playheads exist, so a third state cannot join a running fade. The blend last shown
    // is frozen instead, and the new fade starts from that still pose without a jump.
    fadesFromLastPose_ = next_.has_value();
    if (fadesFromLastPose_) frozen_ = last_;
    next_ = playhead;
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0;
}

LayerPlayer::Mix LayerPlayer::MixOf(const Controller::State& state) const {
    const auto& motions = state.motions;
    if (motions.empty()) return {};
    const float value = state.blendBy < 0 ? 0 : (*values_)[state.blendBy];
    // Relies on the motions being sorted by threshold. With thresholds 0, 2 and 5, a value of 3
    // mixes the second and third at a weight of 1/3. Beyond either end, the outermost motion plays
    // alone.
    const auto above = std::ranges::upper_bound(motions, value, {}, &Controller::Motion::threshold);
    if (above == motions.begin()) return {&motions.front(), &motions.front()};
    if (above == motions.end()) return {&motions.back(), &motions.back()};
    const auto below = above - 1;
    return {&*below, &*above, InverseLerp(below->threshold, above->threshold, value)};
}

AnimatorStateInfo LayerPlayer::Describe(const Playhead& playhead) const {
    // A clip of 2 seconds at speed -0.5 reports a length of 4. At speed 0 the plain clip length is
    // given, which avoids a division by zero.
    const float speed = std::abs(playhead.state->speed);
    return {playhead.state, MixOf(*playhead.state).Length() / (speed > 0 ? speed : 1),
            static_cast<float>(playhead.time)};
}

void LayerPlayer::Advance(float seconds, AnimationOutput& output) {
    Move(current_, seconds, 1 - FadeWeight(), output);
    if (next_) {
        Move(*next_, seconds, FadeWeight(), output);
        fadeElapsed_ += std::abs(seconds);
        moving_ = true;
        if (fadeElapsed_ + kSlack >= fadeSeconds_) current_ = *std::exchange(next_, std::nullopt);
    }
    // Transitions from any state come first and may interrupt a fade. The current state's own wait
    // until no fade is running, and look at the new state if its fade ended just above.
    if (!TryTransitions(layer_->fromAnyState, true, output) && !next_)
        TryTransitions(current_.state->transitions, false, output);
    output.entered |= std::exchange(entered_, false);
}

void LayerPlayer::Move(Playhead& playhead, float seconds, float share, AnimationOutput& output) {
    const Controller::State& state = *playhead.state;
    const Mix mix = MixOf(state);
    const float speed = std::abs(state.speed) * (state.speedBy < 0 ? 1 : (*values_)[state.speedBy]);
    // Time is counted in passes: 0.5 seconds at speed 2 in a clip of 4 seconds adds 0.25. A state
    // with a time parameter takes its time straight from there instead.
    const double time = state.timeBy < 0 ? playhead.time + seconds * speed / mix.Length() : (*values_)[state.timeBy];
    playhead.before = playhead.time;
    // A clip of zero length makes the division infinite or undefined; the old time then stands.
    if (std::isfinite(time)) playhead.time = time;

    const bool fresh = std::exchange(playhead.fresh, false);
    const AnimationClip* clip = mix.Main();
    if (!clip) return;
    CollectEvents(state, *clip, playhead.before, playhead.time, fresh, output);
    const double from = ClipTime(state, playhead.before);
    const double to = ClipTime(state, playhead.time);
    const float moved = Phase(*clip, to) - Phase(*clip, from);
    // A blended state counts as moving even when its time stands still, since its parameter can
    // change the mix.
    moving_ |= moved != 0 || state.blendBy >= 0;
    // A loop going from 0.9 to 1.1 has travelled 0.2 of a pass, though its phase fell by 0.8.
    // Without a loop, the clamped phase stops the travel at the clip's ends.
    const float passes = clip->loops ? static_cast<float>(to - from) : moved;
    output.travel += Lerp(mix.first->clip->travel, mix.second->clip->travel, mix.weight) * (passes * share);
}

bool LayerPlayer::TryTransitions(const std::vector<Controller::Transition>& transitions, bool fromAnyState,
                                 AnimationOutput& output) {
    for (const Controller::Transition& transition : transitions) {
        if (!Holds(transition) || (transition.after && !HasReached(*transition.after))) continue;
        for (const Controller::Condition& condition : transition.conditions) {
            const bool trigger =
                controller_->parameters[condition.parameter].kind == Controller::Parameter::Kind::Trigger;
            if (trigger) output.usedTriggers.push_back(condition.parameter);
        }
        const Controller::State& target = Enter(transition.target);
        // Without this, a condition that stays true would restart the same state in every frame.
        // The search goes on with the next transition.
        if (fromAnyState && !transition.again && &target == (next_ ? next_->state : current_.state)) continue;
        Begin(target, transition.fade, transition.offset);
        return true;
    }
    return false;
}

bool LayerPlayer::Holds(const Controller::Transition& transition) const {
    // A transition without conditions holds.
    return std::ranges::all_of(transition.conditions, [this](const Controller::Condition& condition) {
        using Test = Controller::Condition::Test;
        const float value = (*values_)[condition.parameter];
        if (condition.test == Test::Above) return value > condition.number;
        if (condition.test == Test::Below) return value < condition.number;
        // Covers both remaining tests: equality must be found for Equal, and must be absent for
        // its opposite.
        return (value == condition.number) == (condition.test == Test::Equal);
    });
}

bool LayerPlayer::HasReached(float normalizedTime) const {
    const auto progress = [&](double time) { return time + kSlack - normalizedTime; };
    if (progress(current_.time) < 0) return false;
    // A loop comes by the moment once in every pass.
    const AnimationClip* clip = MixOf(*current_.state).Main();
    const bool recurs = clip && clip->loops && normalizedTime > 0 && normalizedTime <= 1;
    // For the moment 0.9, going from 1.85 to 1.95 lifts the whole passes since it from 0 to 1 and
    // counts. Going on to 2.05 leaves them at 1 and does not. Other moments stay reached once
    // passed.
    return !recurs || std::floor(progress(current_.time)) > std::floor(progress(current_.before));
}

void LayerPlayer::Sample(const Playhead& playhead, const Puppet& puppet, Pose& pose) {
    const Mix mix = MixOf(*playhead.state);
    if (!mix.first) return;
    const double time = ClipTime(*playhead.state, playhead.time);
    const auto seconds = [&](const Controller::Motion& motion) {
        return Phase(*motion.clip, time) * motion.clip->length;
    };
    // Both motions must start from the same pose beneath, so it is copied before the first one
    // writes to it.
    if (mix.weight > 0) scratch_ = pose;
    puppet.Sample(*mix.first, seconds(*mix.first), pose);
    if (mix.weight == 0) return;
    puppet.Sample(*mix.second, seconds(*mix.second), scratch_);
    pose.Blend(scratch_, mix.weight, *controller_);
}

void LayerPlayer::Contribute(const Puppet& puppet, Pose& pose) {
    moving_ = false;
    last_ = pose;
    // The sizes differ when the animator's properties have changed since the freeze; the fade then
    // starts from the current state instead.
    if (next_ && fadesFromLastPose_ && frozen_.slots.size() == pose.slots.size()) {
        last_ = frozen_;
    } else {
        Sample(current_, puppet, last_);
    }
    if (next_) {
        // The next state also starts from the pose beneath, so what it does not key fades back to
        // the lower layers.
        target_ = pose;
        Sample(*next_, puppet, target_);
        last_.Blend(target_, FadeWeight(), *controller_);
    }
    if (weight_ == 1) {
        pose = last_;
    } else if (weight_ > 0) {
        pose.Blend(last_, weight_, *controller_);
    }
}

}  // namespace hoplark
