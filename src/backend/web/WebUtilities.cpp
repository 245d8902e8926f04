#include "backend/web/WebUtilities.h"

#include <fmt/format.h>

#include <algorithm>

namespace hoplark::WebUtilities {
namespace {

constexpr uint64_t kSecond = 1000;
constexpr uint64_t kMinute = 60 * kSecond;
constexpr uint64_t kHour = 60 * kMinute;
constexpr uint64_t kDay = 24 * kHour;

constexpr std::pair<uint64_t, std::string_view> kUnits[] = {
    {365 * kDay, "year"}, {30 * kDay, "month"}, {7 * kDay, "week"}, {kDay, "day"}, {kHour, "hour"}, {kMinute, "minute"},
};

bool NeedsNoEscape(char sign) {
    return (sign >= 'a' && sign <= 'z') || (sign >= 'A' && sign <= 'Z') || (sign >= '0' && sign <= '9') ||
           std::string_view("!'()*-._").find(sign) != std::string_view::npos;
}

}  // namespace

uint32_t UnixEpochSeconds() {
    return UnixEpochSeconds(Clock::Current().Utc());
}

uint64_t UnixEpochMilliseconds() {
    return UnixEpochMilliseconds(Clock::Current().Utc());
}

uint32_t UnixEpochSeconds(CalendarTime time) {
    return static_cast<uint32_t>(UnixEpochMilliseconds(time) / kSecond);
}

uint64_t UnixEpochMilliseconds(CalendarTime time) {
    time.utcOffset = 0;
    return std::max<int64_t>(time.UnixMs(), 0);
}

std::string TimeUntilText(uint64_t timestamp) {
    const uint64_t left = timestamp - std::min(timestamp, UnixEpochMilliseconds());
    for (const auto& [length, name] : kUnits) {
        if (left > length) return fmt::format("{} {}{}", left / length, name, left / length > 1 ? "s" : "");
    }
    return "a few seconds";
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char sign : text) {
        if (NeedsNoEscape(sign)) {
            encoded += sign;
        } else {
            encoded += fmt::format("%{:02x}", static_cast<unsigned char>(sign));
        }
    }
    return encoded;
}

std::vector<uint8_t> UrlEncode(std::span<const uint8_t> bytes) {
    const std::string encoded = UrlEncode(std::string(bytes.begin(), bytes.end()));
    return {encoded.begin(), encoded.end()};
}

}  // namespace hoplark::WebUtilities
