#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Puppet.h"

namespace hoplark {

/// How a state stands on a layer of an animator.
struct AnimatorStateInfo {
    /// By "State", "Group.State", "Layer.State" or the full path.
    bool IsName(std::string_view name) const { return state && state->IsNamed(name); }
    bool IsTag(std::string_view tag) const { return state && state->tag == tag; }
    std::string Name() const { return state ? state->name : std::string(); }
    /// The `AnimationId` of the full path; 0 when there is no state.
    int FullPathId() const { return state ? AnimationId(state->path) : 0; }

    const AnimatorController::State* state = nullptr;  ///< good for as long as the controller is
    float Length = 0;                                  ///< seconds for one pass at an animator speed of 1
    float NormalizedTime = 0;                          ///< passes so far: it grows past 1
};

/// What the layers of one animator produce in a frame, beside the pose.
struct AnimationOutput {
    std::vector<const AnimationClip::Event*> events;
    std::vector<int> usedTriggers;  ///< they stay set until every layer has had its turn
    Vec3 travel{0};
    bool entered = false;  ///< a state began
};

/// Runs one layer of a controller: which state plays, how far it has got, and the fade to the next.
class LayerPlayer {
public:
    using Controller = AnimatorController;

    /// `values` holds the animator's parameters, and outlives the player.
    LayerPlayer(const Controller& controller, int layer, std::vector<float>& values);

    /// Without a time, a state that is already playing, or is being faded to, just goes on.
    void Play(int state, std::optional<float> normalizedTime);
    void Fade(int state, float seconds, std::optional<float> normalizedTime);
    void Advance(float seconds, AnimationOutput& output);

    /// Whether the pose may differ from the last one that was made.
    bool IsMoving() const { return moving_; }
    /// Lays this layer over the pose of those beneath it.
    void Contribute(const Puppet& puppet, Pose& pose);

    AnimatorStateInfo Current() const { return Describe(current_); }
    AnimatorStateInfo Next() const { return next_ ? Describe(*next_) : AnimatorStateInfo(); }
    bool IsFading() const { return next_.has_value(); }

    float Weight() const { return weight_; }
    void SetWeight(float weight);

private:
    struct Playhead {
        const Controller::State* state = nullptr;
        double time = 0;    ///< normalised
        double before = 0;  ///< the time before the last advance
        bool fresh = true;  ///< has not advanced yet, so an event at its very start is still to come
    };

    /// The one or two motions of a state that the blend parameter lies between.
    struct Mix {
        const Controller::Motion* first = nullptr;
        const Controller::Motion* second = nullptr;
        float weight = 0;

        float Length() const { return first ? Lerp(first->clip->length, second->clip->length, weight) : 1; }
        const AnimationClip* Main() const { return first ? (weight < 0.5f ? first : second)->clip.get() : nullptr; }
    };

    const Controller::State& Enter(int state) const;
    void Begin(const Controller::State& state, float fadeSeconds, float normalizedTime);
    Mix MixOf(const Controller::State& state) const;
    AnimatorStateInfo Describe(const Playhead& playhead) const;
    void Move(Playhead& playhead, float seconds, float share, AnimationOutput& output);
    bool TryTransitions(const std::vector<Controller::Transition>& transitions, bool fromAnyState,
                        AnimationOutput& output);
    bool Holds(const Controller::Transition& transition) const;
    bool HasReached(float normalizedTime) const;
    void Sample(const Playhead& playhead, const Puppet& puppet, Pose& pose);
    float FadeWeight() const { return next_ ? Clamp01(fadeElapsed_ / fadeSeconds_) : 0; }

    const Controller* controller_;
    const Controller::Layer* layer_;
    std::vector<float>* values_;
    float weight_;
    Playhead current_;
    std::optional<Playhead> next_;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    bool fadesFromLastPose_ = false;  ///< a fade was cut short, and the new one starts from where it stood
    bool entered_ = true;
    bool moving_ = true;
    Pose last_, target_, scratch_;
    Pose frozen_;
};

}  // namespace hoplark
