#pragma once

#include <mutex>
#include <string>

#include "platform/Log.h"

namespace hoplark {

/// Collects the log for as long as it lives, and prints it if the test has failed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// All lines so far, those of warnings and errors beginning with "warning: " and "error: ".
    std::string Text() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::string text_;
    Log::Sink previous_;
};

}  // namespace hoplark
