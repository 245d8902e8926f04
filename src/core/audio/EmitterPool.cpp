/*
 * Lends sound sources out and takes them back. Take moves an emitter from the front of the free
 * queue into a new event; Recycle puts it at the back once its sound is over, so reuse goes round
 * in turn. An emitter may be destroyed while lent or free, so both drop dead references. Recycle
 * has to be called regularly, since nothing else refills the queue.
 */
#include "core/audio/EmitterPool.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

constexpr float kAudibleDistance = 35;

void EmitterPool::Create(int size) {
    poolCnt = Node::Create("_AudioPool");
    for (int i = 0; i < size; ++i) {
        emiters.push_back(Node::Create("_s" + std::to_string(i), poolCnt)->Attach<SoundSource>());
    }
}

void EmitterPool::Clear() {
    emiters.clear();
    audioEvents.clear();
}

std::shared_ptr<AudioEvent> EmitterPool::Take(const std::string& soundId) {
    std::erase_if(emiters, [](const auto& emitter) { return !emitter; });
    if (emiters.empty()) emiters.push_back(Node::Create(soundId)->Attach<SoundSource>());
    const Ref<SoundSource> source = emiters.front();
    emiters.pop_front();
    source->Falloff = Rolloff::Linear;
    source->MaxDistance = kAudibleDistance;
    return audioEvents.emplace_back(std::make_shared<AudioEvent>(AudioEvent{source, soundId}));
}

void EmitterPool::Recycle() {
    std::erase_if(audioEvents, [&](const std::shared_ptr<AudioEvent>& event) {
        SoundSource* source = event->source.Get();
        // A persistent event is kept for as long as its source exists, even when silent.
        if (source && (event->persistant || event->isFadingIn || source->IsPlaying())) return false;
        // A fade left running would go on changing the volume after the emitter is lent to another
        // sound.
        event->fade.Stop();
        if (source) {
            source->Loop = false;
            source->Stop();
            BringHome(*source);
            emiters.push_back(source);
        }
        return true;
    });
}

void EmitterPool::BringHome(SoundSource& source) {
    // Leaving an inactive parent enables the source, which must not start it again.
    source.PlayOnEnable = false;
    source.Owner().SetParent(poolCnt);
}

std::vector<std::shared_ptr<AudioEvent>> EmitterPool::Steady() const {
    std::vector<std::shared_ptr<AudioEvent>> steady;
    // The result is a copy, oldest first because Take appends, so callers may stop or move
    // emitters while they loop over it.
    std::ranges::copy_if(audioEvents, std::back_inserter(steady),
                         [](const auto& event) { return event->source && !event->isFadingOut; });
    return steady;
}

}  // namespace hoplark
