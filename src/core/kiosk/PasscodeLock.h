#pragma once

namespace hoplark {

/// The lock in front of the park's screen, as the kiosk's switch steers it at start-up.
class PasscodeLock {
public:
    /// Hides everything that a right code releases, so that none of it shows before the code is typed.
    virtual void HoldReleased() = 0;

protected:
    ~PasscodeLock() = default;
};

}  // namespace hoplark
