#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/input/Screen.h"

// Small behaviours about the display.
namespace hoplark {

class Label;

/// Shows how many pictures a second the machine manages, in its node's label.
class DisplayFPS : public DebugBehaviour {
public:
    float updateInterval = 0.5f;  ///< scaled seconds

    static void Describe(Schema<DisplayFPS>& type);

    void OnStart() override { timeleft = updateInterval; }
    void OnFrame() override;

private:
    Ref<Label> _guiText;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
};

/// Keeps the screen saver away.
class NeverSleep : public Component {
public:
    void OnStart() override { Screen::Wishes().neverSleep = true; }
};

/// Gives the game the whole screen.
class ImmersiveFullScreenInitializer : public Component {
public:
    void OnCreate() override { Screen::Wishes().fullScreen = true; }
};

/// Marks where a frame-rate limit belongs. The engine's fixed frames leave it nothing to do.
class FPSLimiter : public Component {};

}  // namespace hoplark
