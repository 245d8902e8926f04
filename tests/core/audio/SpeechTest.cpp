/*
 * Speaks lines of dialogue in a small loaded scene, lets time run and reads the outcome from the
 * sound channels, the talker's animator and its face. Lines go in through the single VoiceHandler
 * instance, so a scene with the Voices template must be loaded before a test asks for it. The
 * tests of ticks, fresh picks and the phrase dictionary need no voices and check the choice of
 * clips directly.
 */
#include "core/CoreTest.h"
#include "core/audio/SoundUtils.h"
#include "core/audio/speech/DialogueTypewriter.h"
#include "core/audio/speech/MerrowishDictionary.h"
#include "core/audio/speech/VoiceHandler.h"
#include "engine/animation/Animator.h"

namespace hoplark {
namespace {

// Shown starts as Sad, a face that no check here expects, so both Talking and Default prove that
// AnimateFace was really called.
class Face : public Component, public FaceController {
public:
    FaceState Shown = FaceState::Sad;
    void AnimateFace(FaceState face) override { Shown = face; }
};

class SpeechTest : public CoreTest {
protected:
    /// The initials of the clips that the line is spoken with: Babble, Period, Exclamation or Question.
    std::string Spoken(const std::string& line) {
        const auto channels = Named("Voices").FindAll<SoundSource>();
        // Clears what an earlier line left behind, since a clip still in place would count as
        // heard.
        for (const auto& channel : channels) channel->Clip = nullptr;
        VoiceHandler::GetInstance()->UITestScene(line);
        std::string initials;
        Asset<SoundClip> heard[2];
        for (int frame = 0; frame < 300; ++frame, RunFrames()) {
            // Clips take turns on the two channels, so the number heard so far tells where the
            // next must appear: after "BB" the size is 2 and the first channel is watched again.
            const size_t turn = initials.size() % 2;
            // A clip counts when it differs from the last one heard on the same channel, so one
            // that stays there for many frames adds a single initial.
            if (channels[turn]->Clip != heard[turn]) initials += (heard[turn] = channels[turn]->Clip)->Name[0];
        }
        return initials;
    }
};

TEST_F(SpeechTest, BabbleFollowsLengthAndPunctuation) {
    Load("- {name: Voices, template: audio/Voices}");
    EXPECT_EQ(Spoken("Hello there. Want to jump?"), "BBQ");
    EXPECT_EQ(Spoken("Ready, steady, go!"), "BBBE");
    EXPECT_EQ(Spoken("One two three four five six seven"), "BP");
    EXPECT_EQ(Spoken("One two three four five six seven eight. Oh?"), "BBP");
    EXPECT_EQ(Spoken("Olé!!"), "");
    EXPECT_EQ(Spoken("Well then,"), "");
}

TEST_F(SpeechTest, TheTalkerLendsItsToneAndShowsItsFaceUntilTheLineEnds) {
    Register<Face>();
    Load(R"(
- {name: Voices, template: audio/Voices}
- name: Coach
  Animator: {}
  Face: {}
  VoiceBehavior:
    {VoiceTone: {Pitch: 2}, Position: World3D, WorldPosition: Coach, UseFaceState: true, animationStateEventManager: Coach}
)");
    RunFrames();
    VoiceHandler& voices = *VoiceHandler::GetInstance();
    voices.SaySentence("Welcome to the park!", On<Animator>("Coach"));
    EXPECT_FLOAT_EQ(On<SoundSource>("channel1").Pitch, 1.9f);
    EXPECT_EQ(On<Face>("Coach").Shown, FaceState::Talking);
    EXPECT_TRUE(Named("Voices").IsUnder(Named("Coach")));
    EXPECT_EQ(On<SoundSource>("channel1").SpatialBlend, 1);
    RunSeconds(1);
    EXPECT_EQ(On<Face>("Coach").Shown, FaceState::Default);
    // The talker's pitch of 2 must not leak into the handler's own default.
    EXPECT_EQ(voices.DefaultVoiceTone.Pitch, 1);
}

TEST_F(SpeechTest, AFigureTalksForAsLongAsItsLineLasts) {
    Load("[{name: Voices, template: audio/Voices}, {name: Guest, template: figures/Figure}]");
    Animator& figure = On<Animator>("Holder");
    VoiceHandler::GetInstance()->SaySentence("Ready, steady, bounce, bounce, go!", figure);
    RunSeconds(0.5f);
    EXPECT_TRUE(figure.CurrentState().IsName("Talk"));
    RunSeconds(5);
    EXPECT_TRUE(figure.CurrentState().IsName("Move"));
}

TEST_F(SpeechTest, ATalkerBlendsBackToIdleWhenStoppedButNotBetweenLines) {
    Load(R"(
- {name: Voices, template: audio/Voices}
- {name: Eye, tag: MainCamera, Camera: {}}
- name: Coach
  Animator: {Controller: {bools: [Talk], states: {Idle: , Talk: }}}
  VoiceBehavior: {UseAnimation: true, BlendTime: 0.1, Position: World3D, WorldPosition: Coach}
)");
    VoiceHandler& voices = *VoiceHandler::GetInstance();
    Animator& coach = On<Animator>("Coach");
    // No frame runs between Load and this call, so the handler's start comes later and must not
    // undo the move under the Coach.
    voices.SaySentence("Ready, steady, go!", coach);
    RunSeconds(0.3f);
    EXPECT_TRUE(Named("Voices").IsUnder(Named("Coach"))) << "the handler's start came after the line's";
    voices.UITestScene("Ready, steady, go!");
    // Three times the BlendTime of 0.1, so a blend back to Idle begun between the lines would be
    // over and show up here.
    RunSeconds(0.3f);
    EXPECT_TRUE(coach.CurrentState().IsName("Talk"));
    voices.SaySentence("Ready, steady, go!", coach);
    voices.StopSentence();
    RunSeconds(0.3f);
    EXPECT_TRUE(coach.CurrentState().IsName("Idle"));
}

TEST_F(SpeechTest, TicksTakeTurnsAndAvoidTheLastFive) {
    Load("- {name: Keys, template: audio/Typewriter, DialogueTypewriter: {tickChoise: single}}");
    std::vector<std::string> clips;
    for (int i = 0; i < 7; ++i) {
        DialogueTypewriter::GetInstance()->PlayTypeTick();
        const SoundSource& channel = On<SoundSource>(i % 2 ? "channel2" : "channel1");
        ASSERT_TRUE(channel.IsPlaying());
        EXPECT_NEAR(channel.Volume, 0.5f, 0.1f);
        clips.push_back(channel.Clip->Name);
    }
    EXPECT_EQ(std::set(clips.begin(), clips.end()).size(), 6u);
    // The five clips before this one are barred, and with six in the set that leaves just the
    // first.
    EXPECT_EQ(clips[6], clips[0]);
}

TEST_F(SpeechTest, ASetSmallerThanTheHistoryStillGivesPicks) {
    std::vector<int> history;
    EXPECT_EQ(SoundUtils::PickFresh(0, history, 10), -1);
    EXPECT_EQ(SoundUtils::PickFresh(1, history, 10), 0);
    // The history holds 0 by now, so the picks go 1, 0, 1 and so on: once both choices are used,
    // the one used longer ago comes up, even though ten are to be avoided.
    for (int i = 1; i < 20; ++i) EXPECT_EQ(SoundUtils::PickFresh(2, history, 10), i % 2);
}

TEST_F(SpeechTest, TheDictionaryNamesTheFirstPhraseWithoutAClip) {
    const auto dictionary = Node::Create("Phrases")->Attach<MerrowishDictionary>();
    for (int number = 0; number < 117; ++number) {
        const SoundClip clip{Strings::Lower(EnumName(static_cast<Merrowish>(number)))};
        dictionary->MerrowishClips.push_back(std::make_shared<SoundClip>(clip));
    }
    std::string report;
    EXPECT_TRUE(dictionary->GatherPhonemes(report));
    // Clips sit at their phrase's number, so emptying slot 1 makes the report name the phrase with
    // the value 1.
    dictionary->MerrowishClips[1] = nullptr;
    EXPECT_FALSE(dictionary->GatherPhonemes(report));
    EXPECT_THAT(report, testing::StartsWith("Could not find <Argh_TEMP>"));
}

}  // namespace
}  // namespace hoplark
