#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

/// Shuffles the season's songs for as long as the player is in the lobby, and goes on with another on their return.
class LobbyMusic : public Component {
public:
    // Seconds, from song 1 on.
    static constexpr std::array<float, 8> LOBBYCLIPDURATION{86.021f, 96, 96, 96, 64, 64, 64, 112.013f};
    static constexpr std::array<float, 4> HALLOWEENCLIPDURATION{56.888f, 56.888f, 56.888f, 56.888f};
    static constexpr std::array<float, 9> CHRISTMASCLIPDURATION{48, 42, 57, 48, 54, 48, 36, 48, 48};
    static constexpr int LOBBYMUSICAMOUNT = LOBBYCLIPDURATION.size();
    static constexpr int HALLOWEENMUSICAMOUNT = HALLOWEENCLIPDURATION.size();
    static constexpr int CHRISTMASMUSICAMOUNT = CHRISTMASCLIPDURATION.size();

    static void Describe(Schema<LobbyMusic>& type);

    void StopLobbyMusic(float FadeOutTime = 1);
    /// After a stop, begins the next song.
    void PlayLobbyMusic();
    /// After a stop, plays the song that was stopped again from its start, fading it in over `fadeInTime` seconds;
    /// the playlist goes on after it.
    void ResumeLobbyMusic(float fadeInTime = 1);
    void PlayNextSong();
    /// Since `StopLobbyMusic`, until `PlayLobbyMusic`.
    bool IsStopped() const { return Stoppped; }
    Routine WaitAndPlaySong(float seconds);

    void OnStart() override;

private:
    void ChoosePlaylist();
    std::string SongId(int number) const { return musicName + std::to_string(number); }

    std::string musicName = "LobbyMusic";
    std::span<const float> clipduration = LOBBYCLIPDURATION;
    int amount = LOBBYMUSICAMOUNT;
    int playNext = 2;
    int lastPlayed = 1;
    bool Stoppped = false;
};

}  // namespace hoplark
