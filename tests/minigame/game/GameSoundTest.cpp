/*
 * Checks the order of sounds when a game ends: the theme stops, the stinger plays, and the crowd
 * comes in shortly before the stinger is over. The waits are worked out from the stinger's real
 * length.
 */
#include "core/audio/SoundPoolManager.h"
#include "engine/audio/SoundClip.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

using GameSound = MiniGameTest;

TEST_F(GameSound, TheEndStopsTheThemePlaysTheStingerAndThenTheCrowd) {
    LoadGame(kCountDown,
             "Audio: {gameTheme: Theme, endStinger: Stinger, prePlayTime: 0.5, ambientEndAudio: [{audioID: Crowd, "
             "volume: 0.6}]}",
             R"(
- name: Sounds
  template: audio/SoundPool
  with:
    sounds:
      - {id: Theme, audioFile: effects/Cheer, advanced: {loop: true}}
      - {id: Stinger, audioFile: effects/Fanfare}
      - {id: Crowd, audioFile: effects/Cheer, advanced: {loop: true}}
)");
    Reveal();
    SoundPoolManager& pool = *Game().Manager();
    pool.PlaySoundPushed("Theme");
    RunFrames(1);
    ASSERT_TRUE(pool.isPlaying("Theme"));

    Game().ClearGamePush();
    ASSERT_TRUE(RunUntil([] { return Game().HasSendPlayerStats; }, 5));
    EXPECT_TRUE(pool.isPlaying("Stinger"));
    EXPECT_FALSE(pool.isPlaying("Crowd"));
    const float stinger = pool.GetAudioClipByID("Stinger")->Length;
    // Keeps the wait of stinger - 1.2 below from being negative.
    ASSERT_GT(stinger, 1.2f);
    RunSeconds(0.6f);
    EXPECT_FALSE(pool.isPlaying("Theme")) << "an ended sound counts for half a second more";

    // This brings the time since the end to 0.6 + stinger - 1.2, or 0.6 s before the stinger's
    // end. The crowd is due at 0.5 s before it, which the next 0.2 s step passes.
    RunSeconds(stinger - 1.2f);
    EXPECT_FALSE(pool.isPlaying("Crowd"));
    RunSeconds(0.2f);
    EXPECT_TRUE(pool.isPlaying("Crowd")) << "half a second before the stinger ends";
}

}  // namespace
}  // namespace hoplark
