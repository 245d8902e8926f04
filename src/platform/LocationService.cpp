/*
 * Serves a location from a position text in the settings. Start reads and parses that text anew,
 * then publishes the result through status_ and last_, which one mutex guards; status and lastData
 * return copies taken under it.
 */
#include "platform/LocationService.h"

#include <chrono>
#include <cmath>

#include "platform/Clock.h"
#include "platform/InstallationSettings.h"
#include "platform/Strings.h"

namespace hoplark {

std::optional<LocationData> LocationService::Parse(std::string_view position) {
    const size_t comma = position.find(',');
    if (comma == position.npos) return std::nullopt;
    const std::optional<double> latitude = Strings::Parse<double>(Strings::Trim(position.substr(0, comma)));
    const std::optional<double> longitude = Strings::Parse<double>(Strings::Trim(position.substr(comma + 1)));
    constexpr double kPole = 90;
    constexpr double kDateLine = 180;
    // NaN would pass both range comparisons, hence isfinite. The limits themselves are allowed,
    // and the test is made on the doubles, before narrowing to float can round them.
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) ||
        std::abs(*latitude) > kPole || std::abs(*longitude) > kDateLine) {
        return std::nullopt;
    }
    return LocationData{.latitude = static_cast<float>(*latitude), .longitude = static_cast<float>(*longitude)};
}

std::string LocationService::Position() const {
    return settings_.Text("devicePosition");
}

bool LocationService::isEnabledByUser() const {
    // Any text but blanks counts as enabled, even a malformed one; the fault then shows as Failed
    // after Start.
    return !Strings::Trim(Position()).empty();
}

void LocationService::Start(float desiredAccuracy) {
    const std::optional<LocationData> reading = Parse(Position());
    const std::scoped_lock lock(mutex_);
    if (!reading) {
        // An earlier reading stays in last_, so callers must look at the status as well.
        status_ = Status::Failed;
        return;
    }
    last_ = *reading;
    // Nothing is measured: the accuracy asked for is reported back.
    last_.horizontalAccuracy = desiredAccuracy;
    constexpr double kMsPerSecond = 1000;
    last_.timestamp = static_cast<double>(Clock::Current().UnixMs()) / kMsPerSecond;
    status_ = Status::Running;
}

void LocationService::Stop() {
    const std::scoped_lock lock(mutex_);
    status_ = Status::Stopped;
}

LocationService::Status LocationService::status() const {
    const std::scoped_lock lock(mutex_);
    return status_;
}

LocationData LocationService::lastData() const {
    const std::scoped_lock lock(mutex_);
    return last_;
}

}  // namespace hoplark
