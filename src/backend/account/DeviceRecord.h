#pragma once

#include <optional>
#include <string>

#include "backend/protocol/DatabaseObjectId.h"
#include "platform/Json.h"

namespace hoplark {

/// Who this device is to the backend, and whose profile it plays.
struct DeviceRecord {
    DatabaseObjectId device;
    DatabaseObjectId profile;
    uint32_t key = 0;            ///< the device's credential
    uint32_t seed = 0;           ///< of its transactions' sequence values
    std::optional<int> counter;  ///< the number of the next transaction, where the backend has told it

    /// From a registration reply, a transfer record or the device's own file. Nothing if it is incomplete or malformed.
    static std::optional<DeviceRecord> ReadDeviceJSON(const Json& node);
    /// As the device's own file holds it: without the counter.
    std::string FileText() const;
};

}  // namespace hoplark
