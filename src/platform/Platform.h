#pragma once

#include "platform/AddressOpener.h"
#include "platform/BusyCount.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/ExpansionFiles.h"
#include "platform/InstallationSettings.h"
#include "platform/LocationService.h"
#include "platform/ShareSheet.h"
#include "platform/StoredSettings.h"
#include "platform/camera/CameraSource.h"
#include "platform/http/HttpClient.h"

namespace hoplark {

struct PlatformOptions {
    std::filesystem::path dataFolder;         ///< empty for the player's own
    std::vector<std::string> settings;        ///< "NAME=VALUE", as given to --set
    std::optional<CalendarTime> virtualTime;  ///< where a virtual clock starts; nothing for the machine's clock
    bool openAddresses = true;                ///< if not, they are only noted
    std::filesystem::path cameraFile;         ///< shown as the camera's view; empty for the machine's camera
};

/// All that one run of the game has of the machine. It must outlive the world and every thread that uses it.
class Platform {
public:
    /// Throws std::runtime_error with a line for the player if the data folder is in use or a setting is wrong.
    explicit Platform(const PlatformOptions& options);
    ~Platform();

    /// The newest one that exists. A thread that may run beside a second platform keeps the reference it began with.
    static Platform& Current();

    DataFolder data;
    InstallationSettings installation;
    StoredSettings stored;
    Clock clock;
    BusyCount busy;
    HttpClient http{busy};
    Device device;
    AddressOpener opener;
    ShareSheet share;
    LocationService location;
    CameraChoice camera;
    std::unique_ptr<ExpansionFiles> expansionFiles = std::make_unique<ExpansionFiles>();
};

}  // namespace hoplark
