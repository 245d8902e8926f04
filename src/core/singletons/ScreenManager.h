/*
 * Works out shape and orientation from the current screen size at every call, so a resize needs no
 * notification.
 */
#pragma once

#include "core/singletons/PersistentSingletonBehaviour.h"
#include "engine/input/Screen.h"

namespace hoplark {

/// Tells the shape of the screen.
class ScreenManager : public PersistentSingletonBehaviour<ScreenManager> {
public:
    // A height of 0 is raised to 1 to avoid dividing by zero.
    float AspectRatio() const { return Screen::Size().x / std::max(1.f, Screen::Size().y); }
    // A square screen counts as portrait.
    bool IsPortrait() const { return Screen::Height() >= Screen::Width(); }
    bool IsLandscape() const { return !IsPortrait(); }
};

}  // namespace hoplark
