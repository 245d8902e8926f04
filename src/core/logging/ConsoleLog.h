#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hoplark {

/// The latest warnings and errors as rich text, for a console on screen. For the main thread.
class ConsoleLog {
public:
    enum class LogLevel { Info, Warning, Error };

    static constexpr size_t maxLogSize = 20480;

    static void Print(std::optional<std::string_view> row, LogLevel level);
    /// Information is too plentiful to keep.
    static void Info(std::string_view /*row*/) {}
    /// These two also write to the program's log.
    static void Warn(std::string_view row);
    static void Err(std::string_view row);

    static const std::string& ConsoleText() { return Current()._logRows; }
    static void ClearLog() { Current()._logRows.clear(); }

    static bool IsLogWindowShown() { return Current().windowShown_; }
    static void ShowLogWindow(bool flag) { Current().windowShown_ = flag; }
    static void HideLogWindow() { ShowLogWindow(false); }
    static bool ToggleLogWindow() { return Current().windowShown_ = !IsLogWindowShown(); }

private:
    static ConsoleLog& Current();

    std::string _logRows;
    bool windowShown_ = false;
};

}  // namespace hoplark
