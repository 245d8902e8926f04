/*
 * Watches the body's animation states and sets a face when one changes. BeginWatching waits for
 * the scene fade, hashes the rules' state names and notes which layers have rules; until then
 * OnFrame does nothing. After that each frame compares a layer's state with the last one seen, and
 * the chosen rule's face goes to the animator on the head.
 */
#include "avatar/faces/AnimationStateEventManager.h"

#include "core/scenes/SceneFade.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// The first rule that names both states or neither; else the last that names the state entered; else the last that
/// names the state left.
const AnimationStateEvent* ChooseRule(const std::vector<AnimationStateEvent>& rules, int from, int to) {
    const AnimationStateEvent* byTo = nullptr;
    const AnimationStateEvent* byFrom = nullptr;
    for (const AnimationStateEvent& rule : rules) {
        const bool namesFrom = rule.fromStateIndex > 0;
        const bool namesTo = rule.toStateIndex > 0;
        if ((namesFrom && rule.fromStateHash != from) || (namesTo && rule.toStateHash != to)) continue;
        // A rule that names neither state also returns here, so it hides all rules after it. For a
        // change from X to Y, rules "from X", "to Y", "to Y" give the third, but a later "X to Y"
        // beats them.
        if (namesFrom == namesTo) return &rule;
        (namesTo ? byTo : byFrom) = &rule;
    }
    return byTo ? byTo : byFrom;
}

}  // namespace

void AnimationStateEvent::Describe(Schema<AnimationStateEvent>& type) {
    type.Field("fromStateIndex", &AnimationStateEvent::fromStateIndex)
        .Field("fromStateName", &AnimationStateEvent::fromStateName)
        .Field("toStateIndex", &AnimationStateEvent::toStateIndex)
        .Field("toStateName", &AnimationStateEvent::toStateName)
        .Field("faceState", &AnimationStateEvent::faceState);
}

void AnimationStateLayer::Describe(Schema<AnimationStateLayer>& type) {
    type.Field("events", &AnimationStateLayer::events).Field("layer", &AnimationStateLayer::layer);
}

void AnimationStateEventManager::Describe(Schema<AnimationStateEventManager>& type) {
    type.Field("bodyAnimation", &AnimationStateEventManager::bodyAnimation)
        .Field("layers", &AnimationStateEventManager::layers)
        .Action("AnimateFace", &AnimationStateEventManager::AnimateFace);
}

Routine AnimationStateEventManager::BeginWatching() {
    co_await Until([] { return !SceneFade::GetInstance() || SceneFade::GetInstance()->isDone(); });
    if (layers.empty()) SetEnabled(false);
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].events.empty()) monitorLayers.push_back(i);
        for (AnimationStateEvent& rule : layers[i].events) {
            rule.fromStateHash = AnimationId(rule.fromStateName);
            rule.toStateHash = AnimationId(rule.toStateName);
        }
    }
    init = !monitorLayers.empty();
}

void AnimationStateEventManager::OnFrame() {
    if (!init) return;
    if (bodyAnimation) {
        for (const size_t i : monitorLayers) Watch(layers.at(i));
    } else {
        // The frame that looks up the animator only resets the layers. With 0 as the last state,
        // the next frame takes the current state as newly entered.
        bodyAnimation = Owner().Get<Animator>();
        for (const size_t i : monitorLayers) layers.at(i).lastAnimState = 0;
    }
}

void AnimationStateEventManager::Watch(AnimationStateLayer& layer) {
    const int state = bodyAnimation->CurrentState(layer.layer).FullPathId();
    // The state is stored before the early return, so one change is judged at most once, even
    // during a transition.
    const int last = std::exchange(layer.lastAnimState, state);
    if (state == last || bodyAnimation->IsInTransition(layer.layer)) return;
    if (const AnimationStateEvent* rule = ChooseRule(layer.events, last, state)) AnimateFace(rule->faceState);
}

void AnimationStateEventManager::AnimateFace(FaceState face) {
    if (!faceAnimator) FindFaceAnimator();
    if (faceAnimator) faceAnimator->SetFace(face);
}

void AnimationStateEventManager::FindFaceAnimator() {
    for (const Ref<Animator>& animator : Owner().FindAll<Animator>()) {
        Node& head = animator->Owner();
        // The body's own animator is passed over, and if several heads match, the last one found
        // is used.
        if (animator == bodyAnimation || head.Name().find("Head") == std::string::npos) continue;
        faceAnimator = head.Get<FaceAnimator>();
        if (!faceAnimator) faceAnimator = head.Attach<FaceAnimator>();
    }
}

}  // namespace hoplark
