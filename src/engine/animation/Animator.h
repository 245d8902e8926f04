#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/animation/LayerPlayer.h"
#include "engine/scene/Signal.h"

namespace hoplark {

/// A parameter, by its name or by its `AnimationId`.
struct AnimatorParameter {
    AnimatorParameter(int id) : id(id) {}
    AnimatorParameter(std::string_view name) : id(AnimationId(name)), name(name) {}
    AnimatorParameter(const char* name) : AnimatorParameter(std::string_view(name)) {}
    AnimatorParameter(const std::string& name) : AnimatorParameter(std::string_view(name)) {}

    int id;
    std::string_view name;
};

/// Runs an animation state machine on its node and the nodes below it. It animates whether or not it is seen, because
/// the games' rules hang on its states and events.
///
/// Disabling it holds the machine where it is. Deactivating its node, or giving it another controller, starts the
/// machine afresh.
class Animator : public Component {
public:
    static constexpr int kAnyLayer = -1;

    Asset<AnimatorController> Controller;
    float Speed = 1;                           ///< 0 holds the clips; conditions are still tested
    bool UnscaledTime = false;                 ///< goes on while the time scale is 0
    std::string StartState;                    ///< in place of the controller's own
    float StartTime = 0;                       ///< normalised; keeps a crowd out of step
    std::map<std::string, float> StartValues;  ///< parameters, with 1 for true

    /// Each frame, how far the clips would have carried the figure along its own axes. Nothing is moved by it.
    Signal<Vec3> Travelled;

    static void Describe(Schema<Animator>& type);

    /// Changes state at once. The state that is playing restarts only if a time is given, and "" does nothing. A state
    /// that the controller lacks is reported as a fault.
    void Play(std::string_view state, int layer = kAnyLayer, std::optional<float> normalizedTime = {});
    /// The duration is a share of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = kAnyLayer,
                   std::optional<float> normalizedTime = {});
    void CrossFadeSeconds(std::string_view state, float seconds, int layer = kAnyLayer,
                          std::optional<float> normalizedTime = {});
    bool HasState(std::string_view state, int layer = kAnyLayer) const;

    /// During a transition the current state is the one being left.
    AnimatorStateInfo CurrentState(int layer = 0);
    AnimatorStateInfo NextState(int layer = 0);
    bool IsInTransition(int layer = 0);
    int LayerCount() const { return Controller ? static_cast<int>(Controller->layers.size()) : 0; }
    float LayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    /// A parameter that the controller lacks reads as 0, and is warned about once.
    void SetFloat(AnimatorParameter parameter, float value);
    /// Closes in on the value, most of the way in `dampTime` seconds.
    void SetFloat(AnimatorParameter parameter, float value, float dampTime, float deltaTime);
    void SetInteger(AnimatorParameter parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
    void SetBool(AnimatorParameter parameter, bool value) { SetFloat(parameter, value); }
    /// A trigger stays set until a transition uses it.
    void SetTrigger(AnimatorParameter parameter) { SetBool(parameter, true); }
    void ResetTrigger(AnimatorParameter parameter) { SetBool(parameter, false); }
    float GetFloat(AnimatorParameter parameter);
    int GetInteger(AnimatorParameter parameter) { return static_cast<int>(GetFloat(parameter)); }
    bool GetBool(AnimatorParameter parameter) { return GetFloat(parameter) != 0; }
    bool HasParameter(AnimatorParameter parameter) const {
        return Controller && Controller->FindParameter(parameter.id) >= 0;
    }

    /// Looks the animated nodes up again, as is needed when new ones were put below. States and parameters stay.
    void Rebind() { bound_ = false; }
    /// Moves the machine on, poses the nodes and raises the events. The engine does this every frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(const Value& fields) override;
    void CheckCall(std::string_view action, std::span<const Value> arguments) override;

private:
    struct Place {
        int layer, state;
    };

    /// Starts the machine if the controller is new. False when there is none.
    bool Prepare();
    std::optional<Place> FindState(std::string_view state, int layer) const;
    std::optional<Place> Require(std::string_view state, int layer);
    LayerPlayer* LayerAt(int layer);
    float* ValueOf(AnimatorParameter parameter);
    void StrikePose(bool entered);
    void Raise(const AnimationClip::Event& event);
    void CheckClip(const AnimationClip& clip);

    Asset<AnimatorController> running_;
    std::vector<float> values_;
    std::vector<LayerPlayer> layers_;
    Puppet puppet_;
    Pose pose_;
    std::set<int> warnedAbout_;
    bool bound_ = false;
    bool mustPose_ = false;
};

}  // namespace hoplark
