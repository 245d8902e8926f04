#pragma once

#include "engine/math/Math.h"

namespace hoplark {

/// How the player holds the device, as a phone reports it.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

}  // namespace hoplark

/// The picture that the player sees and touches, in pixels. It changes size only between frames.
namespace hoplark::Screen {

int Width();
int Height();
Vec2 Size();
float Aspect();
/// A desktop window has no sensor: it is held upright when it is higher than wide, and on its left side otherwise.
DeviceOrientation Orientation();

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
