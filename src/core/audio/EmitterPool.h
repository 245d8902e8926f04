#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"

namespace hoplark {

/// An emitter in use.
struct AudioEvent {
    Ref<SoundSource> source;
    std::string soundId;      ///< empty for a caller's own clip
    bool persistant = false;  ///< the caller starts the source, and keeps it
    bool isFadingOut = false;
    bool isFadingIn = false;
    Running fade;
};

/// The sound pool's emitters: nodes with a source, which are lent out and taken back when they have fallen silent.
class EmitterPool {
public:
    void Create(int size);
    /// Forgets the emitters, which stay in the scene.
    void Clear();

    /// A free emitter, or else a new one.
    std::shared_ptr<AudioEvent> Take(const std::string& soundId);
    /// Frees the emitters that have finished, and forgets those that were destroyed along with a parent.
    void Recycle();
    /// Moves an emitter away from the node that it was following.
    void BringHome(SoundSource& source);

    /// The events that still have their emitter and are not fading out, oldest first.
    std::vector<std::shared_ptr<AudioEvent>> Steady() const;

private:
    Ref<Node> poolCnt;
    std::deque<Ref<SoundSource>> emiters;
    std::vector<std::shared_ptr<AudioEvent>> audioEvents;
};

}  // namespace hoplark
