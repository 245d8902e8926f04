#pragma once

namespace hoplark {

/// The films that the park's unattended board shows between its boards, without knowing who plays them: the brand's
/// own list and the park's.
class ParkFilms {
public:
    enum class List { Static = 0, Dynamic = 1 };

    /// Starts the next film of the list; false when none could start (one plays, or the list has none left).
    virtual bool PlayNextFilm(List list) = 0;
    virtual bool FilmPlaying() const = 0;

    /// The first live one, if there is one.
    static ParkFilms* Find();

protected:
    ~ParkFilms() = default;
};

}  // namespace hoplark
