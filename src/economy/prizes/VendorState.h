#pragma once

namespace hoplark {

/// The stages of one play at the prize vendor's screen.
enum class VendorState {
    Token = 0,    ///< the token waits to be dragged into the slot
    Turn = 1,     ///< the handle waits for one full turn
    Waiting = 2,  ///< the capsule is dropping
    Done = 3,     ///< the prize is shown
};

}  // namespace hoplark
