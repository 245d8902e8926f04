#pragma once

#include "core/audio/speech/Merrowish.h"
#include "core/singletons/SingletonBehaviour.h"
#include "engine/audio/SoundClip.h"

namespace hoplark {

/// Matches each phrase to the voice clip of its name.
class MerrowishDictionary : public SingletonBehaviour<MerrowishDictionary> {
public:
    std::vector<Asset<SoundClip>> MerrowishClips;

    static void Describe(Schema<MerrowishDictionary>& type);

    /// Fails at the first phrase without a clip, which the report then names.
    bool GatherPhonemes(std::string& report);

    void OnCreate() override;

private:
    std::map<Merrowish, Asset<SoundClip>> _dict;
};

}  // namespace hoplark
