#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/video/FullScreenMovie.h"

namespace hoplark {

/// Plays the films that ship with the game, full screen and one a press, going round the list: a button's way to
/// show the park's own films. The game is held while a film plays.
class VideoPlayer : public DebugBehaviour {
public:
    std::vector<std::string> moviesInStreamingAssets;  ///< content files, as "films/ParkTour.mp4"
    MovieScaling scalingMode = MovieScaling::AspectFit;
    int currentMovieIndex = 0;  ///< the film that the next press plays
    bool isPlaying = false;     ///< from a press until the film has handed the screen back

    static void Describe(Schema<VideoPlayer>& type);

    void Play();
    /// Plays one film and waits for it to end.
    Routine PlayingVideo(std::string Path);
    /// The showing that plays, or the last one; none before the first press.
    const std::shared_ptr<const MovieShowing>& Showing() const { return showing_; }

private:
    std::shared_ptr<const MovieShowing> showing_;
};

}  // namespace hoplark
