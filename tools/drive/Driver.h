#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/Game.h"
#include "drive/Sights.h"
#include "engine/input/InputSystem.h"
#include "platform/TempFolder.h"

namespace hoplark {

/// A wait that gave up, a control that could not be tapped, or a fault in the game.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays the game without a window, on a virtual clock, through input alone. Play scripts and tests both use it.
/// Places are screen pixels from the bottom left.
class Driver {
public:
    /// Game seconds after which a wait gives up.
    static constexpr float kPatience = 60;

    struct Stats {
        std::string scene;
        int draws = 0;
        int triangles = 0;
        double logicMs = 0;  ///< the median of the last frames
        double residentMb = 0;
        double pictureMs = 0;     ///< what drawing this picture took, until the driver had made it
        double pictureCpuMs = 0;  ///< the processor time of all the game's threads meanwhile, the driver's among them
    };

    /// Without a data folder in the options the game gets an empty one. `prepare` runs before the first scene loads.
    explicit Driver(GameOptions options, const std::function<void(Game&)>& prepare = {});

    /// Runs one frame. Throws if an exception escaped a hook or a routine, or content failed to load.
    void Step();
    void Wait(float seconds);
    /// `what` completes "gave up waiting for ...".
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, float patience = kPatience);
    void WaitForScene(std::string_view name);
    /// For a visible text that contains this one.
    void WaitForText(std::string_view text);
    bool Shows(std::string_view text) const;

    /// Whether a control with this label, or else with this node name, is on the screen and can be touched.
    bool Offers(std::string_view labelOrName) const;
    /// Touches the control with this label, or else with this node name, once it has come to rest.
    void Tap(std::string_view labelOrName);
    void Touch(Vec2 place);
    /// Drags from one place to the other in so many seconds, and holds still there for `hold` seconds before it lifts.
    void Swipe(Vec2 from, Vec2 to, float seconds, float hold = 0);
    /// Holds the stick for a while, then lets go.
    void Stick(Vec2 deflection, float seconds);
    void Press(Key key);
    void Type(std::string text);
    /// For a bot that needs to hold something down across its own steps.
    void Post(const InputEvent& event);
    /// Calls `eachFrame` after every frame from now on, whoever steps it; an empty one stops.
    void Watch(std::function<void()> eachFrame) { watcher_ = std::move(eachFrame); }
    /// From now on taps and swipes are made with the mouse's left button rather than a finger.
    void PointWithMouse(bool mouse) { mouse_ = mouse; }

    void Screenshot(const std::filesystem::path& file);
    /// Draws a picture to count and time it.
    Stats Measure();
    /// Milliseconds that the last frame's logic took, without drawing and without waiting for other threads.
    double LastLogicMs() const { return logicMs_.empty() ? 0 : logicMs_.back(); }

    /// Ends the game. Throws if an exception escapes one of the hooks that run then.
    void Quit();

    Game& Running() { return game_; }

private:
    GameOptions Completed(GameOptions options);
    void ThrowFaults();

    std::optional<TempFolder> ownFolder_;
    Game game_;
    std::deque<double> logicMs_;
    bool mouse_ = false;
    std::function<void()> watcher_;
};

}  // namespace hoplark
