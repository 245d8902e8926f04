#pragma once

namespace hoplark {

/// An expression; its name is also the trigger that shows it in a head's state machine.
enum class FaceState {
    Default,
    Happy,
    Talking,
    Silent,
    Laughing,
    Smile,
    Amazed,
    Sad,
    Grin,
    Scared,
    Shouting,
    Curious,
    Exhaling
};

/// Implemented by the component that works a character's face.
class FaceController {
public:
    virtual ~FaceController() = default;
    virtual void AnimateFace(FaceState face) = 0;
};

}  // namespace hoplark
