#pragma once

#include "avatar/faces/FaceAnimator.h"

namespace hoplark {

/// The face to make at a change of state. Names are full paths, such as "Base.Cheer".
struct AnimationStateEvent {
    int fromStateIndex = 0;  ///< above 0 the state left must be the one named; else it may be any
    std::string fromStateName;
    int fromStateHash = 0;
    int toStateIndex = 0;  ///< likewise for the state entered
    std::string toStateName;
    int toStateHash = 0;
    FaceState faceState = FaceState::Default;

    static void Describe(Schema<AnimationStateEvent>& type);
};

struct AnimationStateLayer {
    std::vector<AnimationStateEvent> events;
    int lastAnimState = 0;
    int layer = 0;

    static void Describe(Schema<AnimationStateLayer>& type);
};

/// Gives a character the face that goes with what its body is doing, or that its voice asks for.
class AnimationStateEventManager : public Component, public FaceController {
public:
    Ref<Animator> bodyAnimation;  ///< this node's if empty
    std::vector<AnimationStateLayer> layers;

    static void Describe(Schema<AnimationStateEventManager>& type);

    void AnimateFace(FaceState face) override;

    void OnStart() override { Start(BeginWatching()); }
    void OnFrame() override;

private:
    Routine BeginWatching();
    void Watch(AnimationStateLayer& layer);
    void FindFaceAnimator();

    std::vector<size_t> monitorLayers;  ///< places in `layers`
    bool init = false;
    Ref<FaceAnimator> faceAnimator;  ///< found anew when a costume has replaced the head
};

}  // namespace hoplark
