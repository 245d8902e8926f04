#pragma once

#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {

/// Carries the music volume from before a mute across scenes.
class MuteMusic : public SingletonBehaviour<MuteMusic> {
public:
    float _oldMusicVolume = 0;
    Vec2 Offset{0, 45};

    static void Describe(Schema<MuteMusic>& type) {
        type.Base<SingletonBehaviour>().Field("Offset", &MuteMusic::Offset);
    }
};

}  // namespace hoplark
