#pragma once

#include <array>

#include "engine/audio/SoundSource.h"

namespace hoplark {

/// The sources on a node's children "channel1" and "channel2". Clips take turns on them, so that none cuts off the one
/// before it.
class SpeechChannels {
public:
    /// The player's effects volume; 1 in a scene without a sound pool.
    static float EffectsVolume();

    /// Looks for the sources, and warns of a missing one, the first time only.
    void Find(Node& owner);
    /// Even turns go to the first channel.
    void Play(size_t turn, const Asset<SoundClip>& clip, float volume, float pitch);
    void Stop();
    /// Whether the clips sound from the node, or the same everywhere.
    void SetSpatial(Node& owner, bool spatial);

private:
    std::array<Ref<SoundSource>, 2> sources_;
    bool searched_ = false;
};

}  // namespace hoplark
