#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace hoplark {

/// One reading of where the device is.
struct LocationData {
    float latitude = 0;            ///< degrees, north positive
    float longitude = 0;           ///< degrees, east positive
    float altitude = 0;            ///< metres
    float horizontalAccuracy = 0;  ///< metres
    double timestamp = 0;          ///< Unix seconds of the reading
};

class InstallationSettings;

/// The device's location service, as a phone has one. A desktop knows no place of its own, so this one answers with
/// the position that the installation setting "devicePosition" gives as "LATITUDE,LONGITUDE", and counts as switched
/// off by the user when that is empty, so that the game falls back on the backend's guess. For any thread.
class LocationService {
public:
    enum class Status { Stopped, Initializing, Running, Failed };

    explicit LocationService(const InstallationSettings& settings) : settings_(settings) {}

    /// That of the current `Platform`.
    static LocationService& Current();

    /// Whether the user lets the game ask where the device is.
    bool isEnabledByUser() const;
    /// `desiredAccuracy` is in metres. A position that does not read as two numbers in range ends in `Failed`.
    void Start(float desiredAccuracy = 10);
    void Stop();
    Status status() const;
    /// The last reading; all zero before the first.
    LocationData lastData() const;

    /// The stand-in's reading of the setting; nothing for an empty or malformed one.
    static std::optional<LocationData> Parse(std::string_view position);

private:
    std::string Position() const;

    const InstallationSettings& settings_;
    mutable std::mutex mutex_;
    Status status_ = Status::Stopped;
    LocationData last_;
};

}  // namespace hoplark
