/*
 * Turns a line of text into a run of random voice clips and moves the talker's animator and face
 * along with it. SaySentence stops the current line and starts SetUpSentence, which adopts the
 * talker, lets PlanSentence fill `audioList` and then starts Speak. Speak plays the list and a
 * closing clip, then calls StopSentence to end the talking pose. The running stages are held in
 * `settingUp_`, `speaking_` and `blending_`, so that a new line can cut off the old one.
 */
#include "core/audio/speech/VoiceHandler.h"

#include "core/audio/CameraMount.h"
#include "core/audio/SoundUtils.h"
#include "core/scenes/SceneFade.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Cuts the text after each of the marks, which stays with what stands before it.
std::vector<std::string_view> SplitAfter(std::string_view text, std::string_view marks) {
    // "Hi. Bye" cut at ".?!" gives "Hi." and " Bye". A text that ends in a mark yields an empty
    // last part, which callers have to expect. The parts are views and live only as long as the
    // text behind them.
    std::vector<std::string_view> parts;
    for (size_t mark; (mark = text.find_first_of(marks)) != text.npos; text.remove_prefix(mark + 1)) {
        parts.push_back(text.substr(0, mark + 1));
    }
    parts.push_back(text);
    return parts;
}

int CountCharacters(std::string_view utf8) {
    // Skips UTF-8 continuation bytes, which have the form 10xxxxxx, so a two-byte letter such as
    // "é" counts once.
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
}

bool IsSceneCovered() {
    const Ref<SceneFade> fader = SceneFade::GetInstance();
    return fader && !fader->isDone();
}

}  // namespace

void VoiceHandler::Describe(Schema<VoiceHandler>& type) {
    type.Field("VoiceHandlerEnabled", &VoiceHandler::VoiceHandlerEnabled)
        .Field("GlobalVolumeMultiply", &VoiceHandler::GlobalVolumeMultiply)
        .Field("GlobalPitchMultiply", &VoiceHandler::GlobalPitchMultiply)
        .Field("DefaultVoiceTone", &VoiceHandler::DefaultVoiceTone)
        .Field("clipsSentences", &VoiceHandler::clipsSentences)
        .Field("clipsPeriod", &VoiceHandler::clipsPeriod)
        .Field("clipsExclamation", &VoiceHandler::clipsExclamation)
        .Field("clipsQuestion", &VoiceHandler::clipsQuestion)
        .Field("minCharactersInSentence", &VoiceHandler::minCharactersInSentence)
        .Field("maxSentencesHistoryItems", &VoiceHandler::maxSentencesHistoryItems)
        .Field("commaSplit", &VoiceHandler::commaSplit)
        .Field("wordSplitCount", &VoiceHandler::wordSplitCount)
        .Field("sentencesHistory", &VoiceHandler::sentencesHistory)
        .Action("SaySentence", &VoiceHandler::SaySentence)
        .Action("UITestScene", &VoiceHandler::UITestScene)
        .Action("StopSentence", &VoiceHandler::StopSentence);
}

Ref<VoiceHandler> VoiceHandler::GetInstance() {
    Ref<VoiceHandler>& instance = World::Current().Service<Shared>().instance;
    if (!instance) instance = Scenes::Find<VoiceHandler>();
    return instance;
}

void VoiceHandler::OnStart() {
    // A line that was begun before this start has already chosen where it sounds from.
    if (!NPCTalker || !NPCTalker->Owner().Get<VoiceBehavior>()) Make2D();
}

void VoiceHandler::SaySentence(const std::string& conversation, const Ref<Animator>& Talker) {
    // Text refused here does not interrupt the line in progress.
    if (conversation.empty() || conversation == " " || !VoiceHandlerEnabled) return;
    // Has to be cleared before StopSentence, which would otherwise start blending the previous
    // talker back to idle. AdoptTalker sets it again for an animated talker.
    StopFade = false;
    StopSentence();
    // StopSentence does not touch this routine, and an older setup that is still waiting would
    // start its own line over the new one.
    settingUp_.Stop();
    settingUp_ = Start(SetUpSentence(conversation, Talker));
}

void VoiceHandler::UITestScene(const std::string& conversation) {
    SaySentence(conversation, {});
}

void VoiceHandler::StopSentence() {
    if (!VoiceHandlerEnabled) return;
    speaking_.Stop();
    channels_.Stop();
    if (!NPCTalker) return;
    NPCTalker->SetBool("Talk", false);
    // A blend towards the talk state may still be running and would keep pulling the animator back
    // to it.
    blending_.Stop();
    if (const auto voice = NPCTalker->Owner().Get<VoiceBehavior>(); voice && StopFade) {
        Blend(voice->IdleStateString, voice->BlendTime, voice->IdleStateLayer);
    }
    if (UseFaceState) {
        ShowFace(endFace);
    } else {
        FaceStateManager = nullptr;
    }
}

// Text and talker are taken by value because the routine can outlive the caller's arguments while
// it waits.
Routine VoiceHandler::SetUpSentence(std::string conversation, Ref<Animator> talker) {
    if (IsSceneCovered()) co_await NextFrame();
    // Adoption precedes speech because it sets the tone from which Speak takes pitch, rest and
    // volume.
    if (talker) AdoptTalker(*talker);
    if (PlanSentence(conversation)) speaking_ = Start(Speak());
}

void VoiceHandler::AdoptTalker(Animator& talker) {
    NPCTalker = talker;
    talker.SetBool("Talk", true);
    const Ref<VoiceBehavior> voice = talker.Owner().Get<VoiceBehavior>();
    // Without a VoiceBehavior, the talker gets the "Talk" flag and nothing more.
    if (!voice) return;
    if (voice->UseAnimation) {
        StopFade = true;
        Blend(voice->TalkStateString, voice->BlendTime, voice->TalkStateLayer);
    }
    UseFaceState = voice->UseFaceState && voice->animationStateEventManager;
    if (UseFaceState) {
        FaceStateManager = voice->animationStateEventManager;
        endFace = voice->Idle;
        ShowFace(voice->Talk);
    }
    DefaultVoiceTone = voice->VoiceTone;
    voice->Position == VoiceBehavior::ePosition::World3D ? Make3D(voice->WorldPosition) : Make2D();
}

bool VoiceHandler::PlanSentence(std::string_view conversation) {
    audioList.clear();
    std::string_view lastPiece;
    for (const std::string_view part : SplitAfter(conversation, ".?!")) {
        // The count includes the mark and a leading space: " Yes." has 5 characters and is silent
        // at the default limit of 5. A skipped part also leaves `lastPiece` alone, so "How are
        // you? Yes." closes as a question.
        if (part.empty() || part == " " || CountCharacters(part) <= minCharactersInSentence) continue;
        // An empty set of marks matches nothing, so with commaSplit off the part stays whole.
        for (const std::string_view piece : SplitAfter(part, commaSplit ? "," : "")) {
            // Counts spaces, not words, so the leading space after a comma adds one: " so we left"
            // counts as 4.
            const auto words = std::ranges::count(piece, ' ') + 1;
            audioList.push_back(GetRandomSentence());
            if (words > wordSplitCount) audioList.push_back(GetRandomSentence());
            lastPiece = piece;
        }
    }
    // GetRandomSentence gives -1 when there are no sentence clips. Speak uses the entries as
    // indices, so these have to go; the closing clip can still play.
    std::erase(audioList, -1);
    conversationEnding = eConversationEnding::period;
    if (lastPiece.ends_with('?')) conversationEnding = eConversationEnding::question;
    if (lastPiece.ends_with('!')) conversationEnding = eConversationEnding::exclamation;
    return !lastPiece.empty();
}

Routine VoiceHandler::Speak() {
    channels_.Find(Owner());
    const size_t count = audioList.size();
    // Runs one step past the list, and that last step plays the closing clip. The index doubles as
    // the turn, which makes successive clips alternate between the channels.
    for (size_t i = 0; i <= count; ++i) {
        const auto clip = i < count ? clipsSentences.at(audioList[i]) : SoundUtils::PickClip(ClosingClips());
        if (!clip) continue;
        const float pitch = DefaultVoiceTone.Pitch * GlobalPitchMultiply;
        // The last sentence clip gets no rest, so the closing clip follows it directly.
        const float rest = i + 1 == count ? 0 : DefaultVoiceTone.OveralWordRestAdd;
        channels_.Play(i, clip, GetFXVolume(), pitch);
        // A higher pitch plays faster, so the wait shrinks with it: a clip of 1 second with a rest
        // of 0.01 at pitch 0.95 waits 1.01 / 0.95, about 1.06 seconds. The test avoids dividing by
        // zero or waiting a negative time.
        co_await Seconds(pitch > 0 ? (clip->Length + rest) / pitch : 0);
    }
    // The reset comes before StopSentence because that call stops `speaking_`, the handle of this
    // very routine.
    DefaultVoiceTone = {};
    StopSentence();
}

const std::vector<Asset<SoundClip>>& VoiceHandler::ClosingClips() const {
    if (conversationEnding == eConversationEnding::question) return clipsQuestion;
    return conversationEnding == eConversationEnding::exclamation ? clipsExclamation : clipsPeriod;
}

void VoiceHandler::Blend(const std::string& state, float blendTime, int layer) {
    blending_.Stop();
    blending_ = Start(BlendTalkAnimation(state, blendTime, layer));
}

Routine VoiceHandler::BlendTalkAnimation(std::string toStateName, float blendTime, int stateLayer) {
    // The first pass runs at elapsed 0, so even a blendTime of 0 issues one CrossFade. The talker
    // is tested again in every frame because it may be gone after the wait.
    for (float elapsed = 0; elapsed <= blendTime && NPCTalker; elapsed += Time::Delta()) {
        NPCTalker->CrossFade(toStateName, blendTime, stateLayer);
        co_await NextFrame();
    }
}

void VoiceHandler::ShowFace(FaceState face) {
    if (!FaceStateManager) return;
    for (const Ref<Component>& component : FaceStateManager->GetAll()) {
        // The first FaceController found takes the face, and the search ends there.
        if (auto* controller = component->As<FaceController>()) return controller->AnimateFace(face);
    }
}

float VoiceHandler::GetFXVolume() const {
    // With the default tone and no sound pool, this is 1 * 1 * 0.8 = 0.8.
    return SpeechChannels::EffectsVolume() * DefaultVoiceTone.VolumeMultiply * GlobalVolumeMultiply;
}

void VoiceHandler::Make2D() {
    MountOn(Owner(), MainCameraNode());
    channels_.SetSpatial(Owner(), false);
}

void VoiceHandler::Make3D(const Ref<Node>& SnapObject) {
    // Mount and spatial blend change together, so that the voice is positional exactly when it
    // hangs on a node in the world.
    MountOn(Owner(), SnapObject);
    channels_.SetSpatial(Owner(), true);
}

int VoiceHandler::GetRandomSentence() {
    return SoundUtils::PickFresh(std::ssize(clipsSentences), sentencesHistory, maxSentencesHistoryItems);
}

}  // namespace hoplark
