/*
 * Builds one run's services and keeps a list of the living platforms, through which the services'
 * Current functions find the newest. The mutex guards that list only, not the platforms in it.
 */
#include "platform/Platform.h"

#include <stdexcept>

namespace hoplark {
namespace {

std::mutex platformsMutex;
std::vector<Platform*> platforms;

}  // namespace

// Members are built in the order of their declaration: data comes first because installation,
// stored and share take it or its paths, and installation precedes those that read settings from
// it.
Platform::Platform(const PlatformOptions& options)
    : data(options.dataFolder.empty() ? DataFolder::DefaultPath() : options.dataFolder),
      installation(data.Path(), options.settings),
      stored(data.Join("stored-settings.json")),
      clock(options.virtualTime),
      opener(options.openAddresses ? installation.Text("addressOpener") : ""),
      share(data, options.openAddresses ? installation.Text("addressOpener") : ""),
      location(installation) {
    http.SetExtraCaFile(installation.Text("caFile"));
    camera.file = options.cameraFile;
    camera.busy = &busy;
    const std::scoped_lock lock(platformsMutex);
    // Registered last, so Current cannot return a half-built platform and a constructor that
    // throws earlier leaves no pointer behind.
    platforms.push_back(this);
}

Platform::~Platform() {
    const std::scoped_lock lock(platformsMutex);
    // Removes by address, so platforms may end in any order.
    std::erase(platforms, this);
}

Platform& Platform::Current() {
    const std::scoped_lock lock(platformsMutex);
    if (platforms.empty()) throw std::logic_error("there is no platform");
    return *platforms.back();
}

InstallationSettings& InstallationSettings::Current() {
    return Platform::Current().installation;
}

StoredSettings& StoredSettings::Current() {
    return Platform::Current().stored;
}

Clock& Clock::Current() {
    return Platform::Current().clock;
}

HttpClient& HttpClient::Current() {
    return Platform::Current().http;
}

Device& Device::Current() {
    return Platform::Current().device;
}

AddressOpener& AddressOpener::Current() {
    return Platform::Current().opener;
}

ShareSheet& ShareSheet::Current() {
    return Platform::Current().share;
}

LocationService& LocationService::Current() {
    return Platform::Current().location;
}

}  // namespace hoplark
