#pragma once

namespace hoplark {

/// The places in a frame where the engine's systems do their work, in order.
enum class Stage {
    Input,     ///< device events become this frame's input
    UiEvents,  ///< controls answer it. Pending starts follow.

    // Once for each physics step, of which a frame has none, one or several:
    StepBegin,   ///< the physics-step hooks follow
    Simulation,  ///< bodies move and contacts are reported
    StepEnd,     ///< after the routines that waited for the step

    // Frame hooks, routines and timed calls come here.
    Navigation,    ///< agents walk
    Animation,     ///< clips play and raise their events. The late hooks follow.
    Layout,        ///< UI rectangles settle
    Presentation,  ///< particles, trails and sounds follow their nodes
    GuiBegin,      ///< the GUI hooks follow
    GuiEnd,
    Drawing,  ///< end-of-frame routines, pending destruction and pending loads follow
    FrameEnd,
};

/// A part of the engine that works once a frame, such as physics or animation. See `World::Service`.
class System {
public:
    virtual ~System() = default;
    virtual void Run(Stage stage) = 0;
    /// Whether it goes on working while the game is held (see `World::SetHeld`).
    virtual bool RunsWhileHeld() const { return false; }
};

}  // namespace hoplark
