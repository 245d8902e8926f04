#pragma once

#include <string>

#include "platform/Device.h"

namespace hoplark {

/// Appends the query that tells the backend what kind of machine is registering.
void AppendDeviceInformation(std::string& url, const DeviceFacts& device);

}  // namespace hoplark
