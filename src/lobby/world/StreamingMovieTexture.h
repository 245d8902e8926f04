#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"

namespace hoplark {

class Image;
class LobbyMusic;
class Texture;

/// The lobby's movie panel: play, pause and stop buttons, a bar that fills over the movie's fixed length, and the
/// lobby's music faded out while the panel is open. The movie is a sequence of pictures swapped onto the projected
/// object, an image of the UI or the main picture of a renderer's material; stopped, it shows its old picture again.
class StreamingMovieTexture : public DebugBehaviour {
public:
    enum class eType { UIRawImage = 0, NormalTexture = 1 };
    enum class eState { Stopped = 0, Playing = 1, Paused = 2 };

    static constexpr float kMovieLength = 16.05f;  ///< seconds
    static constexpr float kMusicFadeOut = 1;      ///< seconds
    static constexpr float kMusicFadeIn = 1;       ///< seconds, of the same song again on closing

    eType Type = eType::UIRawImage;
    eState State = eState::Stopped;
    Ref<Node> ProjectedObject;
    Asset<Texture> OldTexture;  ///< what the projected object showed before; taken at the start
    Ref<Node> PlayerContainer;  ///< the whole panel
    Ref<Node> PlayButton;
    Ref<Node> PauseButton;
    Ref<Node> StopButton;
    Ref<Image> FillBar;
    /// The movie's pictures, shown in turn at `FramesPerSecond` and round again.
    std::vector<Asset<Texture>> Frames;
    float FramesPerSecond = 8;
    /// Found in the scene when not given; without one there is nothing to fade.
    Ref<LobbyMusic> Music;
    float currentTime = 0;  ///< seconds played
    bool MovieCompleted = false;

    static void Describe(Schema<StreamingMovieTexture>& type);

    void OpenPlayer();
    /// Plays the music again only if opening the panel stopped it.
    void ClosePlayer();
    void PlayMovie() { State = eState::Playing; }
    void PauseMovie() { State = eState::Paused; }
    void StopMovie();

    void OnStart() override;
    void OnFrame() override;

private:
    Asset<Texture> Shown() const;
    void Show(const Asset<Texture>& picture);
    void ShowButtons(bool play, bool pause, bool stop);
    Ref<LobbyMusic> FindMusic();

    int shownFrame_ = -1;
    bool stoppedMusic_ = false;
};

}  // namespace hoplark
