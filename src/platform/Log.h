#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

/// The program's log, which goes to standard error. Any thread may write to it.
namespace hoplark::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

/// Sends all further lines to `sink` (an empty one stands for standard error) and returns the sink it replaces.
/// Calls of a sink never overlap.
Sink Redirect(Sink sink);

void Write(Level level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace hoplark::Log
