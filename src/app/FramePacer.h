#pragma once

#include <chrono>

namespace hoplark {

/// Says how many frames to run before the next picture, so that the game keeps real time on any display.
class FramePacer {
public:
    using Duration = std::chrono::duration<double>;

    /// A machine too slow for this many frames a picture runs the game slower rather than never catching up.
    static constexpr int kMostFrames = 6;

    /// `elapsed` is the real time since the last call.
    int FramesDue(Duration elapsed) {
        owed_ += elapsed.count() * 60;
        // With a display at 60 Hz the debt hovers round a whole number; the slack keeps that at one frame a picture.
        const int due = static_cast<int>(owed_ + kSlack);
        owed_ -= due;
        return due < kMostFrames ? due : kMostFrames;
    }

    Duration UntilNextFrame() const { return Duration((1 - owed_) / 60); }

private:
    static constexpr double kSlack = 0.25;

    double owed_ = 0;  ///< in frames
};

}  // namespace hoplark
