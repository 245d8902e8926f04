/*
 * Tests the sound pool and the lobby music that plays through it. A scene is loaded with the
 * pool's template, sounds are started by id on pooled emitters, and simulated seconds then pass
 * while volumes, playing clips and the number of emitters are checked. Emitters are used again for
 * later sounds, so many tests fill the pool on purpose to see whether an old fade, a parent or a
 * stop still reaches one that has moved on. Volumes and the next song live in stored settings and
 * carry over from scene to scene.
 */
#include "core/CoreTest.h"
#include "core/audio/LobbyMusic.h"
#include "core/audio/SeasonSource.h"
#include "core/audio/SoundPoolManager.h"
#include "core/audio/SoundPoolPusher.h"
#include "core/audio/SoundUtils.h"
#include "engine/scene/types/Schema.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

// Lets a test dictate the season's music from the scene text. An empty name stands for a season
// without music of its own.
class FixedSeason : public Component, public SeasonSource {
public:
    std::string Music;

    static void Describe(Schema<FixedSeason>& type) { type.Field("Music", &FixedSeason::Music); }
    std::optional<SeasonSounds> CurrentSeasonSounds() const override { return SeasonSounds{Music}; }
};

class SoundPoolTest : public CoreTest {
protected:
    SoundPoolTest() { Register<FixedSeason>(); }

    // Adds Hum to the library, a loop at volume 0.5 that fades out over one second, and much of
    // the arithmetic below rests on those values. The extra text is appended as further nodes. The
    // reference belongs to the scene just loaded.
    SoundPoolManager& LoadPool(const std::string& more = "", const std::string& scene = "Test") {
        Load(R"(
- name: Sounds
  template: audio/SoundPool
  with: {sounds: [{id: Hum, audioFile: effects/Cheer, advanced: {loop: true, volume: 0.5, FadeOut: 1}}]}
)" + more,
             scene);
        RunFrames();
        return *SoundPoolManager::GetInstance();
    }

    SoundPoolManager& LoadLobby(const std::string& music, const std::string& scene = "Test") {
        // The quotes keep an empty name a string, where a bare gap would be read as null.
        return LoadPool("- {name: Music, template: audio/LobbyMusic, FixedSeason: {Music: '" + music + "'}}", scene);
    }

    static std::vector<std::string> Audible() {
        std::vector<std::string> clips;
        for (const auto& source : Scenes::FindAll<SoundSource>()) {
            if (source->IsPlaying()) clips.push_back(source->Clip->Name);
        }
        return clips;
    }
};

TEST_F(SoundPoolTest, GrowsWhenExhaustedAndTakesBackWhatHasEnded) {
    SoundPoolManager& pool = LoadPool();
    // This one holds its emitter without playing. With the fifteen below it fills the sixteen of
    // the pool, so Strafe forces a seventeenth.
    const auto kept = pool.PlaySound2D("Coin", 1, 1, false, 0, {}, true);
    EXPECT_FALSE(kept->IsPlaying());
    for (int i = 0; i < 15; ++i) pool.PlaySoundPushed("Whoosh");
    EXPECT_EQ(pool.PlaySoundPushed("Strafe")->Owner().Name(), "Strafe");
    RunSeconds(1.1f);
    EXPECT_FALSE(pool.isPlaying("Whoosh"));
    // A kept sound still counts as playing, although its source never started, and its emitter is
    // not taken back.
    EXPECT_TRUE(pool.isPlaying("Coin"));
    EXPECT_EQ(Named("_AudioPool").ChildCount(), 17);

    pool.DSettings.Enabled = true;
    // Ids are case-sensitive. An unknown one gives no source, and with the debug settings on it is
    // also noted in the list.
    EXPECT_FALSE(pool.PlaySoundPushed("coin"));
    EXPECT_EQ(pool.DSettings.ErrorList, "\n soundId: coin not found!");
}

TEST_F(SoundPoolTest, StopsTheFirstThatIsPlayingWithTheLibrarysFade) {
    SoundPoolManager& pool = LoadPool();
    // Leaves a stopped Hum behind, so that stopping by name has to pass over it to the one that is
    // heard.
    pool.PlaySoundPushed("Hum")->Stop();
    const auto hum = pool.PlaySoundPushed("Hum");
    EXPECT_TRUE(hum->Loop);
    On<SoundPoolPusher>("Sounds").SimpleStop("Hum");
    RunSeconds(0.6f);
    EXPECT_FALSE(pool.isPlaying("Hum"));
    // After 0.6 of the one-second fade, 0.4 of the volume 0.5 is left, which is 0.2. The sound no
    // longer counts as playing although it can still be heard.
    EXPECT_NEAR(hum->Volume, 0.2f, 0.02f);
    RunSeconds(0.5f);
    EXPECT_FALSE(hum->IsPlaying() || hum->Clip);
}

TEST_F(SoundPoolTest, ASourceHeldPartWayIsPausedAndOneBackAtItsStartIsStopped) {
    SoundSource& hum = *LoadPool().PlaySoundPushed("Hum");
    RunSeconds(0.2f);
    // Neither call leaves the source playing, so the two states are told apart by the position: a
    // pause keeps it, a stop returns to the start.
    hum.Pause();
    EXPECT_TRUE(AudioSourceExtensions::IsPaused(hum) && !AudioSourceExtensions::IsStopped(hum));
    hum.Stop();
    EXPECT_TRUE(AudioSourceExtensions::IsStopped(hum) && !AudioSourceExtensions::IsPaused(hum));
}

TEST_F(SoundPoolTest, AnOldFadeNeverTouchesTheEmittersNextSound) {
    SoundPoolManager& pool = LoadPool();
    const auto first = pool.PlaySoundPushed("Strafe");
    // The fade is longer than the sound, so the emitter is free again while the fade would still
    // have time to run.
    pool.StopSound("Strafe", 2);
    RunSeconds(0.6f);
    // Sixteen loops take all emitters, the one of Strafe among them. The reference named first
    // therefore plays Hum by the end, at its full 0.5.
    for (int i = 0; i < 16; ++i) pool.PlaySoundPushed("Hum");
    RunSeconds(2);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Volume, 0.5f);
}

TEST_F(SoundPoolTest, SurvivesAParentThatIsDestroyedOrHidden) {
    SoundPoolManager& pool = LoadPool("- {name: Doomed}\n- {name: Hidden}");
    // The negative numbers leave volume and pitch to the library. The 5 is a fade-in that is still
    // running when the parent is destroyed.
    pool.PlaySoundPushed("Hum", -1, -1, false, 5, Named("Doomed"));
    pool.PlaySoundPushed("Hum", -1, -1, false, 0, Named("Hidden"));
    Named("Doomed").DestroyNow();
    Named("Hidden").SetActive(false);
    // Goes over the sounds that are playing and must cope with the emitter that was destroyed
    // along with its parent.
    pool.SetVolume(VolumeCategory::SOUND_FX, 0.5f);
    pool.StopSound("Hum");
    RunSeconds(0.6f);
    EXPECT_FALSE(pool.isPlaying("Hum"));
    EXPECT_THAT(Audible(), testing::IsEmpty());
}

TEST_F(SoundPoolTest, VolumesReachTheirCategoryAndOnlySavedOnesLast) {
    SoundPoolManager& pool = LoadPool();
    const auto song = pool.PlaySoundPushed("LobbyMusic1");
    const auto hum = pool.PlaySoundPushed("Hum");
    pool.SetVolume(VolumeCategory::MUSIC, 0.5f);
    // The song's own volume of 0.6 times the category's 0.5. Hum belongs to the other category and
    // stays as it was.
    EXPECT_FLOAT_EQ(song->Volume, 0.3f);
    EXPECT_FLOAT_EQ(hum->Volume, 0.5f);

    pool.FadeVolumeSoundPool(true, 2);
    RunSeconds(1);
    // Comes while the first fade is running and changes nothing: the song is at half of 0.3 now,
    // and all is silent when the two seconds are over.
    pool.FadeVolumeSoundPool(false, 0.1f);
    EXPECT_NEAR(song->Volume, 0.15f, 0.01f);
    RunSeconds(1.1f);
    EXPECT_EQ(hum->Volume, 0);

    SoundPoolManager& next = LoadPool("", "Next");
    EXPECT_EQ(next.GetVolume(VolumeCategory::MUSIC), 0.5f);
    // The fade ended at zero but was never saved, so the next scene starts with effects at full
    // volume and with the music that was set.
    EXPECT_EQ(next.GetVolume(VolumeCategory::SOUND_FX), 1);
}

TEST_F(SoundPoolTest, EverySongLastsAsLongAsItsPlaylistSays) {
    SoundPoolManager& pool = LoadPool();
    const std::map<std::string, std::span<const float>> playlists{
        {"LobbyMusic", LobbyMusic::LOBBYCLIPDURATION},
        {"HalloweenMusic", LobbyMusic::HALLOWEENCLIPDURATION},
        {"ChristmasMusic", LobbyMusic::CHRISTMASCLIPDURATION}};
    for (const auto& [name, lengths] : playlists) {
        for (size_t i = 0; i < lengths.size(); ++i) {
            // Clips are numbered from 1 and the lists from 0. A wrong length would make the
            // playlist change songs too early or leave silence.
            const auto clip = pool.GetAudioClipByID(name + std::to_string(i + 1));
            ASSERT_TRUE(clip) << name << i + 1;
            EXPECT_NEAR(clip->Length, lengths[i], 0.001f) << clip->Name;
        }
    }
}

TEST_F(SoundPoolTest, TheLobbyMovesOnToAnotherSongAndCanBeStopped) {
    LoadLobby("");
    // Just short of the first song's length. Another 0.3 seconds carry it over the change.
    RunSeconds(85.9f);
    EXPECT_THAT(Audible(), testing::ElementsAre("LobbyMusic1"));
    RunSeconds(0.3f);
    const std::vector<std::string> second = Audible();
    EXPECT_THAT(second, testing::ElementsAre(testing::Ne("LobbyMusic1")));

    On<LobbyMusic>("Music").StopLobbyMusic();
    RunSeconds(120);
    EXPECT_THAT(Audible(), testing::IsEmpty());
    On<LobbyMusic>("Music").PlayLobbyMusic();
    // Starting again moves on in the playlist and doesn't repeat the song that was stopped.
    EXPECT_THAT(Audible(), testing::ElementsAre(testing::Ne(second.at(0))));
}

TEST_F(SoundPoolTest, TheLobbysSongComesBackFadingInAfterAStopAndThePlaylistGoesOn) {
    LoadLobby("");
    RunSeconds(10);
    On<LobbyMusic>("Music").StopLobbyMusic(1);
    RunSeconds(2);
    EXPECT_THAT(Audible(), testing::IsEmpty());

    On<LobbyMusic>("Music").ResumeLobbyMusic(1);
    EXPECT_FALSE(On<LobbyMusic>("Music").IsStopped());
    EXPECT_THAT(Audible(), testing::ElementsAre("LobbyMusic1")) << "the same song";
    const auto song = Scenes::FindAll<SoundSource>();
    // The list of sources is kept in a variable because the iterator points into it and is used
    // until the volumes are read.
    const auto playing = std::ranges::find_if(song, [](const auto& source) { return source->IsPlaying(); });
    ASSERT_NE(playing, song.end());
    RunSeconds(0.5f);
    const float half = (*playing)->Volume;
    RunSeconds(0.6f);
    const float full = (*playing)->Volume;
    EXPECT_GT(full, 0);
    EXPECT_NEAR(half, full / 2, full * 0.1f) << "it fades in over a second";

    // The song had already played for some seconds, so a full length more is certain to pass its
    // end.
    RunSeconds(LobbyMusic::LOBBYCLIPDURATION[0]);
    EXPECT_THAT(Audible(), testing::ElementsAre(testing::Ne("LobbyMusic1")));
}

TEST_F(SoundPoolTest, AStoredSongIsTakenUpUnlessTheSeasonHasTooFew) {
    StoredSettings::Current().SetInt("LobbyMusicPlayNext", 9);
    LoadLobby("ChristmasMusic", "Winter");
    EXPECT_THAT(Audible(), testing::ElementsAre("ChristmasMusic9"));
    // Stored again, so that the second lobby doesn't depend on what the first one wrote. This
    // season has fewer than nine songs and starts at the first.
    StoredSettings::Current().SetInt("LobbyMusicPlayNext", 9);
    LoadLobby("HalloweenMusic", "Autumn");
    EXPECT_THAT(Audible(), testing::ElementsAre("HalloweenMusic1"));
    // The lobby's music stays silent in a scene of this name.
    LoadLobby("", "StartScene");
    EXPECT_THAT(Audible(), testing::IsEmpty());
    LoadLobby("");
    EXPECT_THAT(Audible(), testing::ElementsAre("LobbyMusic1"));
}

TEST_F(SoundPoolTest, TheEarsRideOnTheMainCamera) {
    LoadPool("- {name: Eye, at: [1, 2, 3], tag: MainCamera, Camera: {}}");
    Named("Eye").Move(kUp);
    // No frame has run since the move, so the listener has to be attached to the camera and not
    // follow it later.
    EXPECT_THAT(Scenes::Find<SoundListener>()->Owner().Position(), IsNear(Vec3(1, 3, 3)));
}

TEST_F(SoundPoolTest, ACameraThatIsSwitchedOffAndOnBringsTheSoundBack) {
    SoundPoolManager& pool = LoadPool("- {name: Eye, tag: MainCamera, Camera: {}}");
    Named("Eye").SetActive(false);
    // The pool cannot be reached while the camera is off, and even a reference kept from before
    // plays nothing.
    EXPECT_FALSE(SoundPoolManager::GetInstance());
    EXPECT_FALSE(pool.PlaySoundPushed("Whoosh"));
    Named("Eye").SetActive(true);
    SoundPoolManager::GetInstance()->PlaySoundPushed("Whoosh");
    EXPECT_THAT(Audible(), testing::ElementsAre("Whoosh"));
    RunSeconds(1.1f);
    EXPECT_FALSE(pool.isPlaying("Whoosh"));
}

TEST_F(SoundPoolTest, AParentStopsOnlyItsOwnSoundAndHandsTheEmitterBack) {
    SoundPoolManager& pool = LoadPool("- {name: Ball}");
    const auto flight = pool.PlaySoundPushed("Hum", -1, -1, false, 1, Named("Ball"));
    for (int i = 0; i < 16; ++i) pool.PlaySoundPushed("Hum");
    RunSeconds(0.5f);
    // Half of the one-second fade-in towards Hum's 0.5.
    EXPECT_NEAR(flight->Volume, 0.25f, 0.02f);
    // An empty parent must match nothing. Sixteen of the seventeen sounds have no parent and would
    // otherwise stop.
    pool.StopSoundAtTransform({});
    EXPECT_EQ(Audible().size(), 17u);
    pool.StopSoundAtTransform(Named("Ball"));
    EXPECT_EQ(Audible().size(), 16u);
    EXPECT_FALSE(flight->IsPlaying());
    // The emitter has left the ball, so it would outlive it and can serve the next sound.
    EXPECT_EQ(Named("Ball").ChildCount(), 0);
}

TEST_F(SoundPoolTest, AnIdUsedTwiceStopsTheLoad) {
    // Coin already belongs to the template's own library, so the added entry repeats its id.
    EXPECT_THAT(LoadError("- {name: A, template: audio/SoundPool, with: {sounds: [{id: Coin, audioFile: ui/Pop}]}}"),
                HasSubstr("'Coin' is used twice"));
}

}  // namespace
}  // namespace hoplark
