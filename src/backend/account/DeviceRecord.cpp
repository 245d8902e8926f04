#include "backend/account/DeviceRecord.h"

#include <fmt/format.h>

#include "backend/stores/ProfileFiles.h"
#include "platform/Base36.h"

namespace hoplark {

std::optional<DeviceRecord> DeviceRecord::ReadDeviceJSON(const Json& node) {
    const auto device = DatabaseObjectId::TryParse(node["device"].AsText());
    const auto profile = DatabaseObjectId::TryParse(node["profile"].AsText());
    if (!device || !profile || !node["key"].IsScalar() || !node["seed"].IsScalar()) return std::nullopt;
    return DeviceRecord{.device = *device,
                        .profile = *profile,
                        .key = static_cast<uint32_t>(Base36::Decode(node["key"].AsText())),
                        .seed = static_cast<uint32_t>(Base36::Decode(node["seed"].AsText())),
                        .counter = ParseTransactionCounter(node["counter"].AsText())};
}

std::string DeviceRecord::FileText() const {
    return fmt::format(R"({{"device":"{}","profile":"{}","key":"{}","seed":"{}"}})", device.ToString(),
                       profile.ToString(), Base36::Encode(key), Base36::Encode(seed));
}

}  // namespace hoplark
