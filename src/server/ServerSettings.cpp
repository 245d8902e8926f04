#include "server/ServerSettings.h"

#include <stdexcept>

#include "platform/InstallationSettings.h"
#include "platform/Strings.h"

namespace hoplark {

ServerSettings::ServerSettings(const InstallationSettings& settings)
    : signInSecret(settings.Text("signInSecret")),
      latestBuild(settings.Integer("latestBuild")),
      requiredBuild(settings.Integer("requiredBuild")),
      certificateHosts(Strings::Split(settings.Text("certificateHosts"), ' ')) {
    const auto key = Strings::Parse<uint32_t>(settings.Text("integrityKey"));
    if (!key) throw std::runtime_error("the setting 'integrityKey' must be a whole number from 0 to 4294967295");
    integrityKey = *key;
    std::erase(certificateHosts, "");
}

}  // namespace hoplark
