#include "core/logging/ConsoleLog.h"

#include "engine/scene/World.h"
#include "platform/Log.h"

namespace hoplark {

namespace {

constexpr size_t kDroppedAtOnce = 2048;

std::string_view Marker(_LOG::LogLevel level) {
    switch (level) {
        case _LOG::LogLevel::Info: return "<color=grey>-I-</color> ";
        case _LOG::LogLevel::Warning: return "<color=blue><b>-W-</b></color> ";
        case _LOG::LogLevel::Error: return "<color=red><b>-E-</b></color> ";
    }
    return {};
}

}  // namespace

_LOG& _LOG::Current() {
    return World::Current().Service<_LOG>();
}

void _LOG::Print(std::optional<std::string_view> row, LogLevel level) {
    std::string& rows = Current()._logRows;
    rows.append(Marker(level)).append(row.value_or("Undefined")).append("\n");
    if (rows.size() <= maxLogSize) return;
    size_t cut = kDroppedAtOnce;
    while ((rows[cut] & 0xC0) == 0x80) ++cut;  // not in the middle of a character
    rows.erase(0, cut);
}

void _LOG::Warn(std::string_view row) {
    Print(row, LogLevel::Warning);
    Log::Write(Log::Level::Warning, row);
}

void _LOG::Err(std::string_view row) {
    Print(row, LogLevel::Error);
    Log::Write(Log::Level::Error, row);
}

}  // namespace hoplark
