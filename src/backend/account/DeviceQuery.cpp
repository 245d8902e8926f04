#include "backend/account/DeviceQuery.h"

#include <fmt/format.h>

#include "backend/web/WebUtilities.h"

namespace hoplark {

void AppendDeviceInformation(std::string& url, const DeviceFacts& device) {
    const std::pair<std::string_view, std::string> members[] = {
        {"deviceModel", device.model},
        {"deviceName", device.name},
        {"deviceType", device.type},
        {"deviceUniqueIdentifier", device.uniqueIdentifier},
        {"graphicsDeviceName", device.graphics.name},
        {"graphicsDeviceVendor", device.graphics.vendor},
        {"graphicsDeviceVersion", device.graphics.version},
        {"graphicsMemorySize", std::to_string(device.graphics.memoryMb)},
        {"operatingSystem", device.operatingSystem},
        {"processorType", device.processorType},
        {"processorCount", std::to_string(device.processorCount)},
        {"systemMemorySize", std::to_string(device.systemMemoryMb)},
    };
    std::string_view separator;
    for (const auto& [name, value] : members) {
        url += fmt::format("{}{}={}", separator, name, WebUtilities::UrlEncode(value));
        separator = "&";
    }
}

}  // namespace hoplark
