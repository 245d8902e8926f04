#pragma once

#include <string>

#include "core/animation/FaceState.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// The tone of one voice.
struct SpeakerVoice {
    float Pitch = 1;
    float OveralWordRestAdd = 0.01f;  ///< seconds after a clip
    float VolumeMultiply = 1;

    static void Describe(Schema<SpeakerVoice>& type);
};

/// How a character sounds and moves while it talks. It sits beside the character's animator.
class VoiceBehavior : public Component {
public:
    enum class ePosition { Camera2D, World3D };

    SpeakerVoice VoiceTone;
    ePosition Position = ePosition::Camera2D;
    Ref<Node> WorldPosition;

    bool UseFaceState = false;
    Ref<Node> animationStateEventManager;  ///< the node of the character's `FaceController`
    FaceState Talk = FaceState::Talking;
    FaceState Idle = FaceState::Default;

    bool UseAnimation = false;
    std::string TalkStateString = "Talk";
    int TalkStateLayer = 0;
    std::string IdleStateString = "Idle";
    int IdleStateLayer = 0;
    float BlendTime = 0.5f;  ///< a fraction of the state's length

    static void Describe(Schema<VoiceBehavior>& type);
};

}  // namespace hoplark
