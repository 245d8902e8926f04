#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

/// Time stamps and query values, as the backend's clients store and send them.
namespace hoplark::WebUtilities {

uint32_t UnixEpochSeconds();
uint64_t UnixEpochMilliseconds();
/// These take the date and time as UTC, whatever its offset. A time before 1970 gives 0.
uint32_t UnixEpochSeconds(CalendarTime time);
uint64_t UnixEpochMilliseconds(CalendarTime time);

/// "3 days", "1 hour", "a few seconds": how long it is until a moment given in Unix milliseconds.
std::string TimeUntilText(uint64_t timestamp);

std::string UrlEncode(std::string_view text);
std::vector<uint8_t> UrlEncode(std::span<const uint8_t> bytes);

}  // namespace hoplark::WebUtilities
