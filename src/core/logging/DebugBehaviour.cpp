/*
 * Writes messages to the program's log, headed by the component's name. Information depends on
 * ShowDebug(), while warnings and errors are written regardless.
 */
#include "core/logging/DebugBehaviour.h"

#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {

void DebugBehaviour::Describe(Schema<DebugBehaviour>& type) {
    type.Field("_showDebug", &DebugBehaviour::_showDebug);
}

std::string DebugBehaviour::Prefixed(std::string_view message) const {
    return fmt::format("{} : {}", Info().Name(), message);
}

void DebugBehaviour::DebugLog(std::string_view message) const {
    if (ShowDebug()) Log::Write(Log::Level::Info, Prefixed(message));
}

void DebugBehaviour::DebugLogWarning(std::string_view message) const {
    Log::Write(Log::Level::Warning, Prefixed(message));
}

void DebugBehaviour::DebugLogError(std::string_view message) const {
    Log::Write(Log::Level::Error, Prefixed(message));
}

void DebugBehaviour::DebugLogException(const std::exception& exception, const Ref<Node>& context) const {
    DebugLog("An exception is thrown!");
    // Written even when the announcement above is held back by ShowDebug(). The text is passed as
    // an argument, so braces in it are not taken for placeholders; an empty context adds nothing.
    Log::Error("{}{}", Prefixed(exception.what()), context ? fmt::format(" (on '{}')", context->Path()) : "");
}

void DebugBehaviour::Assert(bool condition, std::string_view message) const {
    // Unlike the assert macro, this also acts in release builds. Without a message the exception
    // carries the name alone.
    if (!condition) throw std::logic_error(message.empty() ? Info().Name() : Prefixed(message));
}

}  // namespace hoplark
