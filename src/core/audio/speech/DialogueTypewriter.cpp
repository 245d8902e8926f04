/*
 * Plays a short random tick at each PlayTypeTick. The call chooses one of two clip sets, draws a
 * clip with the help of that set's history, varies volume and pitch, and hands the result to
 * SpeechChannels. Make2D and Make3D separately decide where the ticks sound from, by mounting the
 * node and setting the spatial blend to match.
 */
#include "core/audio/speech/DialogueTypewriter.h"

#include "core/audio/CameraMount.h"
#include "core/audio/SoundUtils.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void DialogueTypewriter::Describe(Schema<DialogueTypewriter>& type) {
    type.Field("is2D", &DialogueTypewriter::is2D)
        .Field("volumeMultiply", &DialogueTypewriter::volumeMultiply)
        .Field("randomVolumeRange", &DialogueTypewriter::randomVolumeRange)
        .Field("randomPitchRange", &DialogueTypewriter::randomPitchRange)
        .Field("tickChoise", &DialogueTypewriter::tickChoise)
        .Field("singleTick", &DialogueTypewriter::singleTick)
        .Field("multiTick", &DialogueTypewriter::multiTick)
        .Field("maxSentencesHistoryItems", &DialogueTypewriter::maxSentencesHistoryItems)
        .Action("PlayTypeTick", &DialogueTypewriter::PlayTypeTick);
}

Ref<DialogueTypewriter> DialogueTypewriter::GetInstance() {
    Ref<DialogueTypewriter>& instance = World::Current().Service<Shared>().instance;
    if (!instance) instance = Scenes::Find<DialogueTypewriter>();
    return instance;
}

void DialogueTypewriter::OnStart() {
    // Make2D searches too, but with is2D off this is the call that reports missing channels at
    // start.
    channels_.Find(Owner());
    if (is2D) Make2D();
}

void DialogueTypewriter::PlayTypeTick() {
    // Mixed mode draws anew for each tick, and a 0 selects multiTick.
    const bool multi = tickChoise == cTickChoice::mixed ? Dice().Range(0, 2) == 0 : tickChoise == cTickChoice::multi;
    const auto clip = multi ? GetRandomClip(multiTick, multiTickHistory) : GetRandomClip(singleTick, singleTickHistory);
    // With the default settings and an effects volume of 1, this lies between 1 * 0.5 * 0.8 = 0.4
    // and 1 * 0.5 * 1.2 = 0.6.
    const float volume = GetFXVolume() * SoundUtils::Draw(randomVolumeRange);
    // A tick may come before OnStart has run. After the first search this returns at once.
    channels_.Find(Owner());
    channels_.Play(ticks_++, clip, volume, SoundUtils::Draw(randomPitchRange));
}

float DialogueTypewriter::GetFXVolume() const {
    return SpeechChannels::EffectsVolume() * volumeMultiply;
}

void DialogueTypewriter::Make2D() {
    MountOn(Owner(), MainCameraNode());
    channels_.SetSpatial(Owner(), false);
}

void DialogueTypewriter::Make3D(const Ref<Node>& newTransform) {
    MountOn(Owner(), newTransform);
    channels_.SetSpatial(Owner(), true);
}

// The history has to belong to the same set as the clips, because it stores indices into that set.
Asset<SoundClip> DialogueTypewriter::GetRandomClip(const std::vector<Asset<SoundClip>>& currentTick,
                                                   std::vector<int>& currentHistory) const {
    const int pick = SoundUtils::PickFresh(std::ssize(currentTick), currentHistory, maxSentencesHistoryItems);
    return pick < 0 ? nullptr : currentTick[pick];
}

}  // namespace hoplark
