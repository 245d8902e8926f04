/*
 * Plays numbered songs one after another in random order by scheduling each next song from the
 * length of the current one. OnStart picks the playlist and restores the stored position, and
 * PlayNextSong then keeps itself going through CallAfter. While a song plays, lastPlayed is its
 * number and playNext is already drawn and stored, so a later visit begins with a different song.
 * Stopping cancels the pending call; PlayLobbyMusic and ResumeLobbyMusic set up a new one.
 */
#include "core/audio/LobbyMusic.h"

#include "core/audio/SeasonSource.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"
#include "platform/StoredSettings.h"

namespace hoplark {

constexpr const char* kPlayNextSetting = "LobbyMusicPlayNext";
constexpr const char* kLastPlayedSetting = "LobbyMusicLastPlayed";

void LobbyMusic::Describe(Schema<LobbyMusic>& type) {
    type.Action("StopLobbyMusic", &LobbyMusic::StopLobbyMusic)
        .Action(
            "StopLobbyMusic", +[](LobbyMusic& music) { music.StopLobbyMusic(); })
        .Action("PlayLobbyMusic", &LobbyMusic::PlayLobbyMusic)
        .Action("ResumeLobbyMusic", &LobbyMusic::ResumeLobbyMusic)
        .Action("PlayNextSong", &LobbyMusic::PlayNextSong);
}

void LobbyMusic::OnStart() {
    auto& settings = StoredSettings::Current();
    // The start scene plays nothing and only resets the playlist to song 1.
    if (Scenes::Active().Name() == "StartScene") {
        settings.SetInt(kPlayNextSetting, 1);
        return;
    }
    ChoosePlaylist();
    playNext = settings.GetInt(kPlayNextSetting, 1);
    lastPlayed = settings.GetInt(kLastPlayedSetting, 1);
    // The number may have been stored in a season with more songs.
    if (playNext < 1 || playNext > amount) playNext = 1;
    PlayNextSong();
}

// The lengths and the count must change together, since song numbers index the lengths. A season
// name with neither word keeps the eight ordinary lengths.
void LobbyMusic::ChoosePlaylist() {
    const std::optional<SeasonSounds> season = SeasonSource::Ask();
    if (!season || season->lobbyMusicName.empty()) return;
    musicName = season->lobbyMusicName;
    if (musicName.find("Halloween") != std::string::npos) {
        clipduration = HALLOWEENCLIPDURATION;
        amount = HALLOWEENMUSICAMOUNT;
    } else if (musicName.find("Christmas") != std::string::npos) {
        clipduration = CHRISTMASCLIPDURATION;
        amount = CHRISTMASMUSICAMOUNT;
    }
}

void LobbyMusic::StopLobbyMusic(float FadeOutTime) {
    if (std::exchange(Stoppped, true)) return;
    if (const auto pool = SoundPoolManager::GetInstance()) {
        // The song being heard is lastPlayed, as playNext has already moved on.
        pool->StopSoundPushed(SongId(lastPlayed), FadeOutTime);
        pool->StopSoundPushed(SongId(playNext), FadeOutTime);
    }
    // A call left pending would move lastPlayed on to a song that was never heard, and
    // ResumeLobbyMusic would then play that one.
    CancelCalls();
}

void LobbyMusic::PlayLobbyMusic() {
    // Does nothing unless stopped, because a second PlayNextSong would start a second chain of
    // timed calls beside the first.
    if (std::exchange(Stoppped, false)) PlayNextSong();
}

void LobbyMusic::ResumeLobbyMusic(float fadeInTime) {
    if (!std::exchange(Stoppped, false)) return;
    // Song numbers start at 1 and the lengths at index 0: ordinary song 8 lasts clipduration[7],
    // which is 112.013 seconds.
    CallAfter(clipduration[lastPlayed - 1], [this] { PlayNextSong(); });
    if (const auto pool = SoundPoolManager::GetInstance()) {
        pool->PlaySoundPushed(SongId(lastPlayed), SoundPoolManager::kFromLibrary, SoundPoolManager::kFromLibrary, false,
                              fadeInTime);
    }
}

void LobbyMusic::PlayNextSong() {
    if (!Stoppped) {
        const float length = clipduration[playNext - 1];
        Log::Info("Playing Next song in{} at {}", length, Time::Now() + length);
        CallAfter(length, [this] { PlayNextSong(); });
        if (const auto pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed(SongId(playNext));
    }
    // The draw below repeats until the number differs, so a playlist needs at least two songs or
    // the loop would not end. The shortest here has four.
    lastPlayed = playNext;
    while (playNext == lastPlayed) playNext = Dice().Range(1, amount + 1);
    auto& settings = StoredSettings::Current();
    settings.SetInt(kPlayNextSetting, playNext);
    settings.SetInt(kLastPlayedSetting, lastPlayed);
}

Routine LobbyMusic::WaitAndPlaySong(float seconds) {
    Log::Info("Playing Next song in{}", seconds);
    co_await Seconds(seconds);
    PlayNextSong();
}

}  // namespace hoplark
