#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace hoplark::Log {
namespace {

std::mutex gMutex;
Sink gSink;

const char* Prefix(Level level) {
    if (level == Level::Info) return "";
    return level == Level::Warning ? "warning: " : "error: ";
}

}  // namespace

Sink Redirect(Sink sink) {
    const std::scoped_lock lock(gMutex);
    return std::exchange(gSink, std::move(sink));
}

void Write(Level level, std::string_view line) {
    const std::scoped_lock lock(gMutex);
    if (gSink) return gSink(level, line);
    // Not fmt::print, which throws when the disk behind standard error is full.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

}  // namespace hoplark::Log
