#pragma once

#include <mutex>
#include <string>

#include "backend/ProfileLog.h"

namespace hoplark {

class Json;
class WebLayer;

/// Roughly where the backend takes the player to be.
struct GeoIP {
    bool HasGeoIP = false;
    float Latitude = 0;  ///< degrees
    float Longitude = 0;
    bool HasGeoIPCountry = false;
    std::string Country;  ///< two letters
};

/// The backend's greeting, which may name other hosts and tells the player's position.
class Welcome {
public:
    Welcome(WebLayer& web, const ProfileLog& log) : web_(web), log_(log) {}

    /// For the worker. A failure is logged.
    void RequestWelcome();
    /// For any thread.
    GeoIP Position() const;

    std::atomic<bool> hasBeenWelcomed = false;

private:
    void ReadWelcomeJSON(const Json& welcome);

    WebLayer& web_;
    const ProfileLog& log_;
    mutable std::mutex mutex_;
    GeoIP position_;
};

}  // namespace hoplark
