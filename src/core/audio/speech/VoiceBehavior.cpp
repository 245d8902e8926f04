/*
 * Registers the fields of a voice's tone and of a character's talking behaviour with the schema.
 * VoiceHandler reads them when the character begins a line.
 */
#include "core/audio/speech/VoiceBehavior.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void SpeakerVoice::Describe(Schema<SpeakerVoice>& type) {
    // Pitch also sets the pace: VoiceHandler divides a clip's length plus OveralWordRestAdd by the
    // resulting pitch.
    type.Field("Pitch", &SpeakerVoice::Pitch)
        .Field("OveralWordRestAdd", &SpeakerVoice::OveralWordRestAdd)
        .Field("VolumeMultiply", &SpeakerVoice::VolumeMultiply);
}

// When a line begins, WorldPosition counts only with Position at World3D, the face fields only
// with UseFaceState on and the manager node set, and the state fields only with UseAnimation on.
void VoiceBehavior::Describe(Schema<VoiceBehavior>& type) {
    type.Field("VoiceTone", &VoiceBehavior::VoiceTone)
        .Field("Position", &VoiceBehavior::Position)
        .Field("WorldPosition", &VoiceBehavior::WorldPosition)
        .Field("UseFaceState", &VoiceBehavior::UseFaceState)
        .Field("animationStateEventManager", &VoiceBehavior::animationStateEventManager)
        .Field("Talk", &VoiceBehavior::Talk)
        .Field("Idle", &VoiceBehavior::Idle)
        .Field("UseAnimation", &VoiceBehavior::UseAnimation)
        .Field("TalkStateString", &VoiceBehavior::TalkStateString)
        .Field("TalkStateLayer", &VoiceBehavior::TalkStateLayer)
        .Field("IdleStateString", &VoiceBehavior::IdleStateString)
        .Field("IdleStateLayer", &VoiceBehavior::IdleStateLayer)
        .Field("BlendTime", &VoiceBehavior::BlendTime);
}

}  // namespace hoplark
