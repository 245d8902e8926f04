#pragma once

#include <vector>

#include "core/audio/speech/SpeechChannels.h"
#include "engine/math/Math.h"

namespace hoplark {

/// Ticks once for each character that the dialogue box reveals.
class DialogueTypewriter : public Component {
public:
    enum class cTickChoice { single, multi, mixed };

    bool is2D = true;
    float volumeMultiply = 0.5f;
    Vec2 randomVolumeRange{0.8f, 1.2f};
    Vec2 randomPitchRange{0.9f, 1.1f};
    cTickChoice tickChoise = cTickChoice::mixed;
    std::vector<Asset<SoundClip>> singleTick;
    std::vector<Asset<SoundClip>> multiTick;
    int maxSentencesHistoryItems = 5;  ///< how many recent picks of a set a new one avoids

    static void Describe(Schema<DialogueTypewriter>& type);
    /// Empty when the scene has none.
    static Ref<DialogueTypewriter> GetInstance();

    void PlayTypeTick();
    float GetFXVolume() const;
    void Make2D();
    void Make3D(const Ref<Node>& newTransform);
    /// Null for an empty set.
    Asset<SoundClip> GetRandomClip(const std::vector<Asset<SoundClip>>& currentTick,
                                   std::vector<int>& currentHistory) const;

    void OnStart() override;

private:
    struct Shared {
        Ref<DialogueTypewriter> instance;
    };

    SpeechChannels channels_;
    std::vector<int> singleTickHistory;
    std::vector<int> multiTickHistory;
    size_t ticks_ = 0;
};

}  // namespace hoplark
