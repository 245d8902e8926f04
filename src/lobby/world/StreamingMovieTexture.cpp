/*
 * Plays a movie in the lobby by swapping pictures on a projected object, with a panel of buttons
 * and a fill bar. The button actions mostly set State, and OnFrame does the rest: it advances the
 * clock, picks the picture, shows the fitting buttons and ends the movie. OpenPlayer and
 * ClosePlayer both stop the movie first, then deal with the lobby's music and the panel. The
 * picture taken in OnStart is what StopMovie puts back.
 */
#include "lobby/world/StreamingMovieTexture.h"

#include <cmath>

#include "core/audio/LobbyMusic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"

namespace hoplark {

void StreamingMovieTexture::Describe(Schema<StreamingMovieTexture>& type) {
    type.Base<DebugBehaviour>()
        .Field("Type", &StreamingMovieTexture::Type)
        .Field("ProjectedObject", &StreamingMovieTexture::ProjectedObject)
        .Field("PlayerContainer", &StreamingMovieTexture::PlayerContainer)
        .Field("PlayButton", &StreamingMovieTexture::PlayButton)
        .Field("PauseButton", &StreamingMovieTexture::PauseButton)
        .Field("StopButton", &StreamingMovieTexture::StopButton)
        .Field("FillBar", &StreamingMovieTexture::FillBar)
        .Field("Frames", &StreamingMovieTexture::Frames)
        .Field("FramesPerSecond", &StreamingMovieTexture::FramesPerSecond)
        .Field("Music", &StreamingMovieTexture::Music)
        .Action("OpenPlayer", &StreamingMovieTexture::OpenPlayer)
        .Action("ClosePlayer", &StreamingMovieTexture::ClosePlayer)
        .Action("PlayMovie", &StreamingMovieTexture::PlayMovie)
        .Action("PauseMovie", &StreamingMovieTexture::PauseMovie)
        .Action("StopMovie", &StreamingMovieTexture::StopMovie);
}

// Gives an empty picture when the object, its renderer, its material or its image is missing, so
// OnStart can call it on an incomplete setup.
Asset<Texture> StreamingMovieTexture::Shown() const {
    if (!ProjectedObject) return {};
    if (Type == eType::NormalTexture) {
        const Ref<MeshRenderer> renderer = ProjectedObject->Get<MeshRenderer>();
        return renderer && renderer->MaterialCount() > 0 ? renderer->SharedMaterial()->Picture : Asset<Texture>{};
    }
    const Ref<Image> image = ProjectedObject->Get<Image>();
    return image ? image->Picture : Asset<Texture>{};
}

// Type picks the component that is written, and it has to match what Shown read, or OldTexture
// would not return to where it came from.
void StreamingMovieTexture::Show(const Asset<Texture>& picture) {
    if (!ProjectedObject) return;
    if (Type == eType::NormalTexture) {
        if (const Ref<MeshRenderer> renderer = ProjectedObject->Get<MeshRenderer>())
            renderer->OwnMaterial().Picture = picture;
    } else if (const Ref<Image> image = ProjectedObject->Get<Image>()) {
        image->Picture = picture;
    }
}

Ref<LobbyMusic> StreamingMovieTexture::FindMusic() {
    if (!Music) Music = Scenes::Find<LobbyMusic>();
    return Music;
}

void StreamingMovieTexture::OnStart() {
    OldTexture = Shown();
}

void StreamingMovieTexture::StopMovie() {
    // When already stopped, the projected object is not touched, so the opening of an idle panel
    // leaves its picture as it is.
    if (State == eState::Stopped) return;
    State = eState::Stopped;
    // No picture has the index -1, so the next play shows its first one even if that was also the
    // last one shown.
    shownFrame_ = -1;
    Show(OldTexture);
}

void StreamingMovieTexture::OpenPlayer() {
    StopMovie();
    if (const Ref<LobbyMusic> music = FindMusic(); music && !music->IsStopped()) {
        music->StopLobbyMusic(kMusicFadeOut);
        // Set only when music was really playing, so ClosePlayer does not start a song that was
        // off before.
        stoppedMusic_ = true;
    }
    if (PlayerContainer) PlayerContainer->SetActive(true);
}

void StreamingMovieTexture::ClosePlayer() {
    StopMovie();
    // The flag is cleared as it is read, so a second close in a row does not resume the music
    // again.
    if (std::exchange(stoppedMusic_, false)) {
        if (const Ref<LobbyMusic> music = FindMusic()) music->ResumeLobbyMusic(kMusicFadeIn);
    }
    if (PlayerContainer) PlayerContainer->SetActive(false);
}

void StreamingMovieTexture::ShowButtons(bool play, bool pause, bool stop) {
    if (PlayButton) PlayButton->SetActive(play);
    if (PauseButton) PauseButton->SetActive(pause);
    if (StopButton) StopButton->SetActive(stop);
}

void StreamingMovieTexture::OnFrame() {
    switch (State) {
        case eState::Paused: ShowButtons(true, false, true); break;
        case eState::Playing:
            currentTime += Time::Delta();
            ShowButtons(false, true, true);
            break;
        case eState::Stopped:
            // The clock is wound back here and not in StopMovie, so the bar empties on the next
            // frame that finds the movie stopped.
            currentTime = 0;
            ShowButtons(true, false, false);
            break;
    }
    if (State != eState::Stopped && !Frames.empty()) {
        // At 1.3 seconds and 8 pictures a second the product is 10.4, so picture 10 is due; with 6
        // pictures that wraps round to index 4.
        const int frame = static_cast<int>(std::floor(currentTime * FramesPerSecond)) % static_cast<int>(Frames.size());
        if (frame != shownFrame_) {
            shownFrame_ = frame;
            Show(Frames[frame]);
        }
    }
    // The bar follows the fixed length and not the number of pictures: 4.0125 seconds of 16.05
    // fill a quarter.
    const float fill = currentTime / kMovieLength;
    if (FillBar) FillBar->FillAmount = Clamp01(fill);
    if (fill >= 1) {
        // MovieCompleted stays true from the first full viewing on, so the line is logged once
        // while later viewings still stop at the end.
        if (!std::exchange(MovieCompleted, true)) DebugLog("the movie has been seen to its end");
        StopMovie();
    }
}

}  // namespace hoplark
