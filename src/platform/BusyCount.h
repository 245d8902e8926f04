#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace hoplark {

/// Counts the work that real threads have in hand. Whoever runs frames on a virtual clock waits for it between frames,
/// so that a reply from the next room does not take minutes of game time.
class BusyCount {
public:
    /// The work counts until the last copy of its token is gone or reset.
    using Token = std::shared_ptr<void>;

    [[nodiscard]] Token Hold();
    bool IsBusy() const;
    /// False if there is still work after so much real time.
    bool WaitUntilIdle(std::chrono::milliseconds limit) const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        int count = 0;
    };

    const std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace hoplark
