/*
 * Keeps a rich-text log of limited size in the current world's service: rows are added at the end
 * with a coloured marker for their level, and the oldest text is dropped from the front.
 */
#include "core/logging/ConsoleLog.h"

#include "engine/scene/World.h"
#include "platform/Log.h"

namespace hoplark {

namespace {

constexpr size_t kDroppedAtOnce = 2048;

std::string_view Marker(ConsoleLog::LogLevel level) {
    switch (level) {
        case ConsoleLog::LogLevel::Info: return "<color=grey>-I-</color> ";
        case ConsoleLog::LogLevel::Warning: return "<color=blue><b>-W-</b></color> ";
        case ConsoleLog::LogLevel::Error: return "<color=red><b>-E-</b></color> ";
    }
    return {};
}

}  // namespace

ConsoleLog& ConsoleLog::Current() {
    return World::Current().Service<ConsoleLog>();
}

void ConsoleLog::Print(std::optional<std::string_view> row, LogLevel level) {
    std::string& rows = Current()._logRows;
    rows.append(Marker(level)).append(row.value_or("Undefined")).append("\n");
    if (rows.size() <= maxLogSize) return;
    // Dropping a block at a time spares an erase on every row: at 20481 bytes, 2048 go and 18433
    // stay, which leaves room for about 2000 more.
    size_t cut = kDroppedAtOnce;
    while ((rows[cut] & 0xC0) == 0x80) ++cut;  // not in the middle of a character
    rows.erase(0, cut);
}

void ConsoleLog::Warn(std::string_view row) {
    Print(row, LogLevel::Warning);
    Log::Write(Log::Level::Warning, row);
}

void ConsoleLog::Err(std::string_view row) {
    Print(row, LogLevel::Error);
    Log::Write(Log::Level::Error, row);
}

}  // namespace hoplark
