#pragma once

#include "engine/math/Math.h"

/// The picture that the player sees and touches, in pixels. It changes size only between frames.
namespace hoplark::Screen {

int Width();
int Height();
Vec2 Size();
float Aspect();

/// What the game asks of its window, if it has one.
struct WindowWishes {
    bool fullScreen = false;
    bool neverSleep = false;

    bool operator==(const WindowWishes&) const = default;
};
WindowWishes& Wishes();

/// For the window and for tests. A world starts at 1280 x 720.
void Resize(int width, int height);

}  // namespace hoplark::Screen
