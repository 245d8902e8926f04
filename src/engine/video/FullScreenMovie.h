#pragma once

#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/scene/System.h"

namespace hoplark {

/// How a film fills the screen.
enum class MovieScaling {
    None = 0,        ///< at its own size, centred
    AspectFit = 1,   ///< as large as it fits whole, with black bars
    AspectFill = 2,  ///< filling the screen, cropped
    Fill = 3,        ///< stretched to the screen
};

/// One showing of a film, as its caller follows it.
struct MovieShowing {
    bool ended = false;   ///< it has played to its end, was stopped, or could not be played
    std::string failure;  ///< why it could not be played; empty when it played
};

/// Plays a film over everything, on black, with its sound and no controls. While a film plays the game is held: its
/// scenes, routines and input wait, and go on when the film has ended. A film advances with the game's frames, so that
/// the driver's virtual time plays it too.
class FullScreenMovie : public System, public Drawable {
public:
    /// Seconds of sound decoded ahead of the picture, so that the mixer never runs dry between two frames.
    static constexpr double kSoundLead = 0.25;

    FullScreenMovie();
    ~FullScreenMovie() override;

    static FullScreenMovie& Current();

    /// `address` is a content file, as "films/ParkTour.mp4", or an https address, which is fetched first (through the
    /// platform's http client, so with its trust and its time-outs). A film that is playing is stopped first. The
    /// showing ends, with its failure, at once if the film cannot be read.
    std::shared_ptr<const MovieShowing> Play(const std::string& address, MovieScaling scaling);
    /// Ends the film that plays, if one does.
    void Stop();
    /// Whether a film plays, and so holds the game.
    bool Holding() const;

    void Run(Stage stage) override;
    bool RunsWhileHeld() const override { return true; }
    void DrawOverlay(OverlayQueue& queue) override;
    bool CoversScreen() const override { return showing_ != nullptr; }

private:
    struct Showing;

    void Begin(std::unique_ptr<class FilmDecoder> film);
    void Advance();
    void End(std::string failure);

    std::unique_ptr<Showing> showing_;
};

}  // namespace hoplark
