#pragma once

#include <utility>

#include "engine/input/Input.h"

namespace hoplark {

/// For "tap anywhere to try again": one retry for each touch or click, however long it is held.
class RetryTap {
public:
    /// Ask once a frame.
    bool Began() {
        const bool touching = !Input::Touches().empty() || Input::Pressed(Key::MouseLeft) ||
                              Input::Pressed(Key::MouseRight) || Input::Pressed(Key::MouseMiddle);
        return !std::exchange(retrying_, touching) && touching;
    }

private:
    bool retrying_ = false;
};

}  // namespace hoplark
