#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Which of the player's two volumes scales a sound.
enum class SoundCategory { SOUND_FX, MUSIC };

/// How a sound of the library plays unless its caller says otherwise.
struct Advanced {
    SoundCategory category = SoundCategory::SOUND_FX;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    float FadeIn = 0;   ///< seconds
    float FadeOut = 0;  ///< seconds

    static void Describe(Schema<Advanced>& type);
};

/// A sound of the library: the id that the game plays, and the clips that may answer.
struct AudioAsset {
    std::string id;
    std::vector<Asset<SoundClip>> audioFile;
    Advanced advanced;

    static void Describe(Schema<AudioAsset>& type);

    /// One of the clips at random; null when there are none.
    Asset<SoundClip> GetAudioClip() const;
    Asset<SoundClip> GetAudioClip(int index) const;
};

/// A heading in the library, which means nothing to the game.
struct Categories {
    std::string GroupName = "default";
    std::vector<AudioAsset> sounds;

    static void Describe(Schema<Categories>& type);
};

}  // namespace hoplark
