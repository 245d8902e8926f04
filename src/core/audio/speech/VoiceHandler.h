#pragma once

#include <optional>
#include <vector>

#include "core/audio/speech/SpeechChannels.h"
#include "core/audio/speech/VoiceBehavior.h"

namespace hoplark {

class Animator;

/// Speaks a line of dialogue as gibberish that follows its length and punctuation, and makes the speaker look the part.
class VoiceHandler : public Component {
public:
    enum class eConversationEnding { period, exclamation, question };

    bool VoiceHandlerEnabled = false;
    float GlobalVolumeMultiply = 0.8f;
    float GlobalPitchMultiply = 0.95f;
    SpeakerVoice DefaultVoiceTone;  ///< the tone in use: the talker's, until the sentence has been spoken
    std::vector<Asset<SoundClip>> clipsSentences;
    std::vector<Asset<SoundClip>> clipsPeriod;
    std::vector<Asset<SoundClip>> clipsExclamation;
    std::vector<Asset<SoundClip>> clipsQuestion;
    int minCharactersInSentence = 5;    ///< a sentence no longer than this is silent
    int maxSentencesHistoryItems = 10;  ///< how many recent picks a new one avoids
    bool commaSplit = true;
    int wordSplitCount = 7;  ///< a piece with more words gets a second clip
    std::vector<int> sentencesHistory;

    static void Describe(Schema<VoiceHandler>& type);
    /// Empty when the scene has none.
    static Ref<VoiceHandler> GetInstance();

    /// Interrupts whatever was being said. `Talker` may be empty.
    void SaySentence(const std::string& conversation, const Ref<Animator>& Talker);
    void UITestScene(const std::string& conversation);
    void StopSentence();

    float GetFXVolume() const;
    void Make2D();
    void Make3D(const Ref<Node>& SnapObject);
    /// An index into `clipsSentences`; -1 when that is empty.
    int GetRandomSentence();
    Routine BlendTalkAnimation(std::string toStateName, float blendTime, int stateLayer);

    void OnStart() override;

private:
    struct Shared {
        Ref<VoiceHandler> instance;
    };

    Routine SetUpSentence(std::string conversation, Ref<Animator> talker);
    void AdoptTalker(Animator& talker);
    /// Fills `audioList`; false when there is nothing to say.
    bool PlanSentence(std::string_view conversation);
    Routine Speak();
    const std::vector<Asset<SoundClip>>& ClosingClips() const;
    void Blend(const std::string& state, float blendTime, int layer);
    void ShowFace(FaceState face);

    SpeechChannels channels_;
    std::vector<int> audioList;
    eConversationEnding conversationEnding = eConversationEnding::period;
    Ref<Animator> NPCTalker;
    bool StopFade = false;  ///< blend back to idle when the sentence stops
    bool UseFaceState = false;
    Ref<Node> FaceStateManager;
    FaceState endFace = FaceState::Default;
    Running settingUp_, speaking_, blending_;
};

}  // namespace hoplark
