/*
 * Keeps the picture's size and the window wishes as services of the current world, and works out
 * shape and orientation from the size on each call.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace hoplark::Screen {
namespace {

struct Pixels {
    int width = 1280;
    int height = 720;
};

Pixels& Current() {
    return World::Current().Service<Pixels>();
}

}  // namespace

int Width() {
    return Current().width;
}
int Height() {
    return Current().height;
}
Vec2 Size() {
    return {Width(), Height()};
}
float Aspect() {
    return Size().x / Size().y;
}
DeviceOrientation Orientation() {
    // A square picture counts as landscape.
    return Height() > Width() ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}
WindowWishes& Wishes() {
    return World::Current().Service<WindowWishes>();
}
void Resize(int width, int height) {
    // At least 1 each way, so `Aspect` never divides by zero.
    Current() = {std::max(width, 1), std::max(height, 1)};
}

}  // namespace hoplark::Screen
