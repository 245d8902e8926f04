#pragma once

#include <atomic>

#include "platform/Files.h"

namespace hoplark {

/// Makes file operations fail for as long as it lives. To try each failure in turn, count `n` up from 1 until a run
/// ends without `HasFailed`.
class FailingDisk {
public:
    enum class Then {
        Recovers,
        StaysDown,  ///< nothing more reaches the disk, as after a crash
    };

    explicit FailingDisk(int n, Then then = Then::Recovers)
        : FailingDisk([n, then, seen = 0](std::string_view, const Files::Path&) mutable {
              return ++seen == n || (seen > n && then == Then::StaysDown);
          }) {}

    explicit FailingDisk(Files::Saboteur fails)
        : previous_(Files::Sabotage([this, fails](std::string_view operation, const Files::Path& path) {
              return fails(operation, path) && (failed_ = true);
          })) {}

    ~FailingDisk() { Files::Sabotage(previous_); }

    bool HasFailed() const { return failed_; }

private:
    std::atomic<bool> failed_ = false;
    Files::Saboteur previous_;
};

}  // namespace hoplark
