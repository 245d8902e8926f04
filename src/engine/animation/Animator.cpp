/*
 * Plays a controller's states on a node: layers advance through their clips, their poses are
 * combined and applied through a puppet, and then the travel and events of the step are sent out.
 * Most calls go through Prepare, which rebuilds the layers and parameter values whenever the
 * controller has changed, so no separate start call is needed. Advance drives each frame. The
 * Check methods look for broken names in the content without playing anything.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

std::vector<Value> ArgumentsOf(const AnimationClip::Event& event) {
    return event.call["with"].OneOrMany();
}

}  // namespace

// Makes the fields and actions known to content by name. The lambdas give actions a fixed list of
// arguments where the methods take more; Restart is Play with an explicit time of 0. CheckCall
// recognises these action names as text, so a renamed or added action that takes a state or
// parameter has to be matched there.
void Animator::Describe(Schema<Animator>& type) {
    using Name = std::string_view;
    type.Field("Controller", &Animator::Controller)
        .Field("Speed", &Animator::Speed)
        .Field("UnscaledTime", &Animator::UnscaledTime)
        .Field("StartState", &Animator::StartState)
        .Field("StartTime", &Animator::StartTime)
        .Field("StartValues", &Animator::StartValues)
        .Action(
            "Play", +[](Animator& self, Name state) { self.Play(state); })
        .Action(
            "Restart", +[](Animator& self, Name state) { self.Play(state, kAnyLayer, 0); })
        .Action(
            "CrossFadeSeconds",
            +[](Animator& self, Name state, float seconds) { self.CrossFadeSeconds(state, seconds); })
        .Action(
            "SetTrigger", +[](Animator& self, Name name) { self.SetTrigger(name); })
        .Action(
            "ResetTrigger", +[](Animator& self, Name name) { self.ResetTrigger(name); })
        .Action(
            "SetBool", +[](Animator& self, Name name, bool value) { self.SetBool(name, value); })
        .Action(
            "SetInteger", +[](Animator& self, Name name, int value) { self.SetInteger(name, value); })
        .Action(
            "SetFloat", +[](Animator& self, Name name, float value) { self.SetFloat(name, value); })
        .Action("Rebind", &Animator::Rebind);
}

// Returns at once while the controller is unchanged. Otherwise it discards layers and values and
// begins again from the start settings, so a controller assigned in mid-play takes effect at the
// next call. False means that there is no controller and layers_ is empty.
bool Animator::Prepare() {
    if (running_ && running_ == Controller) return true;
    layers_.clear();
    values_.clear();
    running_ = Controller;
    bound_ = false;
    if (!running_) return false;

    for (const AnimatorController::Parameter& parameter : running_->parameters) {
        const auto given = StartValues.find(parameter.name);
        values_.push_back(given == StartValues.end() ? parameter.initial : given->second);
    }
    // The values must be complete by now, since every layer is constructed with them.
    for (int layer = 0; layer < LayerCount(); ++layer) layers_.emplace_back(*running_, layer, values_);
    // An empty or unknown StartState falls back to the first layer's own start state. Only the
    // layer that holds the state is sent to StartTime.
    const Place start = FindState(StartState, kAnyLayer).value_or(Place{0, running_->layers[0].start});
    layers_[start.layer].Play(start.state, StartTime);
    return true;
}

// Under kAnyLayer the first layer that has the state wins. The search reads Controller and not the
// running copy, so it works before Prepare.
std::optional<Animator::Place> Animator::FindState(std::string_view state, int layer) const {
    for (int i = 0; i < LayerCount() && !state.empty(); ++i) {
        const int found = layer == kAnyLayer || layer == i ? Controller->layers[i].FindState(state) : -1;
        if (found >= 0) return Place{i, found};
    }
    return std::nullopt;
}

// An empty name is passed over silently, while an unknown one is reported as a fault. After a
// result the caller may index layers_ with the place, because Prepare has succeeded.
std::optional<Animator::Place> Animator::Require(std::string_view state, int layer) {
    if (state.empty() || !Prepare()) return std::nullopt;
    const auto place = FindState(state, layer);
    if (!place)
        World::Current().ReportFault(fmt::format("unknown animation state '{}' on '{}'", state, Owner().Path()));
    return place;
}

bool Animator::HasState(std::string_view state, int layer) const {
    return FindState(state, layer).has_value();
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    if (const auto place = Require(state, layer)) layers_[place->layer].Play(place->state, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         std::optional<float> normalizedTime) {
    const auto place = Require(state, layer);
    // The duration is a share of the current state's length: 0.25 during a state of length 2 fades
    // for 0.5 seconds.
    if (place) CrossFadeSeconds(state, normalizedDuration * CurrentState(place->layer).Length, layer, normalizedTime);
}

void Animator::CrossFadeSeconds(std::string_view state, float seconds, int layer, std::optional<float> normalizedTime) {
    if (const auto place = Require(state, layer)) layers_[place->layer].Fade(place->state, seconds, normalizedTime);
}

// Serves the accessors below as their guard: null without a controller or for an index outside the
// layers, in which case they return a default or do nothing.
LayerPlayer* Animator::LayerAt(int layer) {
    return Prepare() && layer >= 0 && layer < LayerCount() ? &layers_[layer] : nullptr;
}

AnimatorStateInfo Animator::CurrentState(int layer) {
    return LayerAt(layer) ? layers_[layer].Current() : AnimatorStateInfo();
}

AnimatorStateInfo Animator::NextState(int layer) {
    return LayerAt(layer) ? layers_[layer].Next() : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) {
    return LayerAt(layer) && layers_[layer].IsFading();
}

float Animator::LayerWeight(int layer) {
    return LayerAt(layer) ? layers_[layer].Weight() : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerAt(layer)) layers_[layer].SetWeight(weight);
}

// Every kind of parameter is stored as a float here. The pointer leads into values_, which Prepare
// may rebuild, so it must not be kept beyond the immediate use.
float* Animator::ValueOf(AnimatorParameter parameter) {
    if (!Prepare()) return nullptr;
    const int index = running_->FindParameter(parameter.id);
    if (index >= 0) return &values_[index];
    // The insertion succeeds only the first time, so an unknown parameter set in every frame is
    // logged once.
    if (warnedAbout_.insert(parameter.id).second) {
        const std::string name = parameter.name.empty() ? std::to_string(parameter.id) : std::string(parameter.name);
        Log::Warning("unknown animation parameter '{}' on '{}'", name, Owner().Path());
    }
    return nullptr;
}

void Animator::SetFloat(AnimatorParameter parameter, float value) {
    if (float* stored = ValueOf(parameter)) *stored = value;
}

void Animator::SetFloat(AnimatorParameter parameter, float value, float dampTime, float deltaTime) {
    // Closes a share of the gap that depends on the time passed: with both times at 0.1 it is 1 -
    // 1/e, about 63 percent. Two steps of half the time end at the same value, so the result does
    // not hang on the frame rate. A dampTime of 0 or less sets the value directly.
    SetFloat(parameter, Lerp(GetFloat(parameter), value, dampTime > 0 ? 1 - std::exp(-deltaTime / dampTime) : 1));
}

float Animator::GetFloat(AnimatorParameter parameter) {
    const float* stored = ValueOf(parameter);
    return stored ? *stored : 0;
}

void Animator::OnEnable() {
    // Asks for one pose even when no layer is moving, since StrikePose would otherwise skip it.
    mustPose_ = true;
}

void Animator::OnDisable() {
    // Forgetting the running controller makes the next Prepare start over. Switching off the
    // component alone, on a node that stays active, keeps its states and parameters.
    if (!Owner().IsActive()) running_ = nullptr;
}

void Animator::Advance(float seconds) {
    if (!Prepare()) return;
    // What the pose or an event sets off may swap the controller.
    const Asset<AnimatorController> keptAlive = running_;
    AnimationOutput output;
    // A speed fitted to a flight of no length is infinite.
    const float scaled = std::isfinite(seconds * Speed) ? seconds * Speed : 0;
    for (LayerPlayer& layer : layers_) layer.Advance(scaled, output);
    // Cleared only after the loop, so that one trigger can set off transitions in several layers
    // during the same step.
    for (const int trigger : output.usedTriggers) values_[trigger] = 0;
    // The pose comes before the travel and the events, so their listeners find the node already in
    // this frame's pose.
    StrikePose(output.entered);

    Travelled.Emit(output.travel);
    for (const AnimationClip::Event* event : output.events) {
        // A listener to the travel or to an earlier event may have destroyed this animator, so
        // this is asked again for each event.
        if (IsAlive()) Raise(*event);
    }
    puppet_.FinishPose();
}

void Animator::StrikePose(bool entered) {
    // The exchange marks the puppet as bound whatever it returns, so binding happens on the first
    // pose after Prepare has rebuilt, or again when the puppet is broken.
    if (!std::exchange(bound_, true) || puppet_.IsBroken()) {
        // This copy keeps the controller alive during the binding and shows afterwards whether it
        // was replaced.
        const Asset<AnimatorController> controller = running_;
        puppet_.Bind(Owner(), *controller);
        mustPose_ = true;
        if (running_ != controller) return;  // putting something back to rest set off a change
    }
    // With every layer at rest and no pose asked for, the last one stands. The request is used up
    // either way.
    if (!std::exchange(mustPose_, false) && std::ranges::none_of(layers_, &LayerPlayer::IsMoving)) return;
    // Starting from rest means that what no layer contributes to returns to its rest value. The
    // layers then add to the pose in their order.
    pose_ = puppet_.RestPose();
    for (LayerPlayer& layer : layers_) layer.Contribute(puppet_, pose_);
    if (entered) puppet_.ForgetKeys();
    puppet_.Apply(pose_);
}

void Animator::Raise(const AnimationClip::Event& event) {
    if (event.isMessage) {
        Owner().Send(event.call["call"].Text(), ArgumentsOf(event));
        return;
    }
    try {
        // Bindings are parsed anew each time the event is raised, so a name is looked up among
        // what exists at that moment.
        for (const Binding& binding : Binding::ParseAll(event.call, nullptr, {&Owner()})) binding.Invoke(nullptr);
    } catch (const ContentError& error) {
        // An optional event may find nobody to call; for others the error becomes a reported
        // fault, and the remaining events are still raised.
        if (!event.optional) World::Current().ReportFault(error.what());
    }
}

// Checks the start settings and then every clip of every state, including those that play may
// never reach. A broken name fails at the content value that holds it.
void Animator::CheckContent(const Value& fields) {
    if (!Controller) return;
    if (!StartState.empty()) CheckCall("Play", std::array{fields["StartState"]});
    // CheckCall looks only at whether the parameter exists, so "SetFloat" serves for start values
    // of any kind.
    for (const auto& [name, value] : StartValues)
        CheckCall("SetFloat", std::array{fields["StartValues"].WithText(name)});
    for (const AnimatorController::Layer& layer : Controller->layers) {
        for (const AnimatorController::State& state : layer.states) {
            for (const AnimatorController::Motion& motion : state.motions) CheckClip(*motion.clip);
        }
    }
}

void Animator::CheckClip(const AnimationClip& clip) {
    for (const AnimationClip::Track& track : clip.tracks) {
        if (track.optional) continue;
        const AnimatedProperty& property = track.property;
        const Ref<Node> node = Puppet::FindTarget(Owner(), property.path);
        if (!node) track.source.Fail(fmt::format("unknown reference '{}' under '{}'", property.path, Owner().Path()));
        // The component is empty for tracks of a place or switch, which need nothing but the node.
        if (!property.component.empty() && !node->Get(property.component)) {
            track.source.Fail(fmt::format("'{}' has no {}", node->Path(), property.component));
        }
    }
    for (const AnimationClip::Event& event : clip.events) {
        if (event.optional) continue;
        if (!event.isMessage) {
            // Parsing gathers further checks in this list, and they run once the whole event has
            // been parsed.
            std::vector<std::function<void()>> checks;
            Binding::ParseAll(event.call, nullptr, {&Owner(), &checks});
            for (const auto& check : checks) check();
            continue;
        }
        const std::string action = event.call["call"].Text();
        // A component hears the message if it has an action of that name needing no more arguments
        // than the event supplies; one such component on the node is enough.
        const auto hears = [&](const Ref<Component>& component) {
            return component->Info().FindActionTakingAtMost(action, ArgumentsOf(event).size()) != nullptr;
        };
        if (std::ranges::none_of(Owner().GetAll(), hears)) {
            event.call.Fail(fmt::format("unknown action '{}' on '{}'", action, Owner().Path()));
        }
    }
}

// Only a plain first argument can be compared with the controller's names; a call with none, or
// with a structured one, passes unchecked.
void Animator::CheckCall(std::string_view action, std::span<const Value> arguments) {
    if (!Controller || arguments.empty() || !arguments[0].IsScalar()) return;
    const Value& name = arguments[0];
    const bool namesState = action == "Play" || action == "Restart" || action == "CrossFadeSeconds";
    // The ending covers both SetTrigger and ResetTrigger.
    const bool namesParameter =
        action.ends_with("Trigger") || action == "SetBool" || action == "SetInteger" || action == "SetFloat";
    if (namesState && !HasState(name.Text())) name.Fail(fmt::format("unknown animation state '{}'", name.Text()));
    if (namesParameter && !HasParameter(name.Text()))
        name.Fail(fmt::format("unknown animation parameter '{}'", name.Text()));
}

}  // namespace hoplark
