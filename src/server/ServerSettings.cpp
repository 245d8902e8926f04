/*
 * Copies the backend's settings into typed fields once, so later changes to the installation
 * settings do not reach a running backend.
 */
#include "server/ServerSettings.h"

#include <stdexcept>

#include "platform/InstallationSettings.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

// Parsing as `uint32_t` admits the full unsigned range, which a signed 32-bit integer could not
// hold. The message names the setting, so that the user can find it.
uint32_t Key(const InstallationSettings& settings, const std::string& name) {
    const auto key = Strings::Parse<uint32_t>(settings.Text(name));
    if (!key) throw std::runtime_error("the setting '" + name + "' must be a whole number from 0 to 4294967295");
    return *key;
}

}  // namespace

ServerSettings::ServerSettings(const InstallationSettings& settings)
    : signInSecret(settings.Text("signInSecret")),
      latestBuild(settings.Integer("latestBuild")),
      requiredBuild(settings.Integer("requiredBuild")),
      certificateHosts(Strings::Split(settings.Text("certificateHosts"), ' ')),
      tweetConsumerKey(settings.Text("tweetConsumerKey")),
      tweetConsumerSecret(settings.Text("tweetConsumerSecret")),
      tweetToken(settings.Text("tweetToken")),
      tweetTokenSecret(settings.Text("tweetTokenSecret")),
      pageFeedAppId(settings.Text("pageFeedAppId")),
      pageFeedAppSecret(settings.Text("pageFeedAppSecret")),
      videoApiKey(settings.Text("videoApiKey")) {
    integrityKey = Key(settings, "integrityKey");
    voucherKey = Key(settings, "voucherKey");
    // Splitting at single spaces can leave empty pieces, as between two spaces in a row. They must
    // not be passed on as host names for the certificate.
    std::erase(certificateHosts, "");
}

}  // namespace hoplark
