/*
 * Takes the place of the log's sink while it lives and gathers the lines under a mutex, so that
 * threads may log while the test reads.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/EnumNames.h"

namespace hoplark {

LogCapture::LogCapture() {
    previous_ = Log::Redirect([this](Log::Level level, std::string_view line) {
        const std::scoped_lock lock(mutex_);
        if (level != Log::Level::Info) text_ += Strings::Lower(EnumName(level)) + ": ";
        text_.append(line) += '\n';
    });
}

LogCapture::~LogCapture() {
    // The sink holds `this`, so the earlier one goes back before the text and the mutex are
    // destroyed.
    Log::Redirect(std::move(previous_));
    if (testing::Test::HasFailure()) std::fputs(text_.c_str(), stderr);
}

std::string LogCapture::Text() const {
    const std::scoped_lock lock(mutex_);
    return text_;
}

void LogCapture::Clear() {
    const std::scoped_lock lock(mutex_);
    text_.clear();
}

}  // namespace hoplark
