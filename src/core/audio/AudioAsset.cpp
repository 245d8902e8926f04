/*
 * Lists the fields of the sound library's records by name for the schema, and picks a sound's clip
 * either through SoundUtils or by its position.
 */
#include "core/audio/AudioAsset.h"

#include "core/audio/SoundUtils.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Advanced::Describe(Schema<Advanced>& type) {
    type.Field("category", &Advanced::category)
        .Field("loop", &Advanced::loop)
        .Field("volume", &Advanced::volume)
        .Field("pitch", &Advanced::pitch)
        .Field("FadeIn", &Advanced::FadeIn)
        .Field("FadeOut", &Advanced::FadeOut);
}

void AudioAsset::Describe(Schema<AudioAsset>& type) {
    type.Field("id", &AudioAsset::id)
        .Field("audioFile", &AudioAsset::audioFile)
        .Field("advanced", &AudioAsset::advanced);
}

Asset<SoundClip> AudioAsset::GetAudioClip() const {
    return SoundUtils::PickClip(audioFile);
}

Asset<SoundClip> AudioAsset::GetAudioClip(int index) const {
    // An index outside the list gives null: of three clips, 2 is the last, while -1 and 3 both
    // give null.
    return index >= 0 && index < std::ssize(audioFile) ? audioFile[index] : nullptr;
}

void Categories::Describe(Schema<Categories>& type) {
    type.Field("GroupName", &Categories::GroupName).Field("sounds", &Categories::sounds);
}

}  // namespace hoplark
