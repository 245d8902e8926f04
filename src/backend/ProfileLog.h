#pragma once

#include <atomic>

#include "platform/Log.h"

namespace hoplark {

/// The profile client's lines in the log, for those of its parts that know nothing of the scene. For any thread.
class ProfileLog {
public:
    std::atomic<bool> showDebug = false;

    void Debug(std::string_view line) const {
        if (showDebug) Info(line);
    }
    void Info(std::string_view line) const { Write(Log::Level::Info, line); }
    void Warning(std::string_view line) const { Write(Log::Level::Warning, line); }
    void Error(std::string_view line) const { Write(Log::Level::Error, line); }

private:
    static void Write(Log::Level level, std::string_view line) {
        Log::Write(level, fmt::format("ProfileClient : {}", line));
    }
};

}  // namespace hoplark
