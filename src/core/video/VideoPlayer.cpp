#include "core/video/VideoPlayer.h"

#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {

void VideoPlayer::Describe(Schema<VideoPlayer>& type) {
    type.Base<DebugBehaviour>()
        .Field("moviesInStreamingAssets", &VideoPlayer::moviesInStreamingAssets)
        .Field("scalingMode", &VideoPlayer::scalingMode)
        .Field("currentMovieIndex", &VideoPlayer::currentMovieIndex)
        .Field("isPlaying", &VideoPlayer::isPlaying)
        .Action("Play", &VideoPlayer::Play);
}

void VideoPlayer::Play() {
    // An index set out of range in content, or a list emptied since, must not reach past the list.
    const int count = static_cast<int>(moviesInStreamingAssets.size());
    if (count == 0) return DebugLogWarning("There is no film to play");
    if (currentMovieIndex < 0 || currentMovieIndex >= count) currentMovieIndex = 0;
    isPlaying = true;
    const std::string& file = moviesInStreamingAssets[currentMovieIndex];
    Log::Info("Playing file: {} inside the StreamingAssetsFolder.", file);
    Start(PlayingVideo(file));
    if (++currentMovieIndex == count) currentMovieIndex = 0;
}

Routine VideoPlayer::PlayingVideo(std::string Path) {
    showing_ = FullScreenMovie::Current().Play(Path, scalingMode);
    const std::shared_ptr<const MovieShowing> showing = showing_;
    co_await Until([&] { return showing->ended; });
    if (!showing->failure.empty()) Log::Warning("VideoPlayer : {} could not be played: {}", Path, showing->failure);
    co_await EndOfFrame();
    co_await EndOfFrame();
    // A film started since this one owns the flag now, and clears it when it has handed the screen back itself.
    if (showing_ == showing) isPlaying = false;
}

}  // namespace hoplark
