#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hoplark {

class InstallationSettings;

/// The installation settings that concern the backend, as they stood at its start.
struct ServerSettings {
    /// Throws std::runtime_error for an unfit value.
    explicit ServerSettings(const InstallationSettings& settings);

    uint32_t integrityKey = 0;
    uint32_t voucherKey = 0;
    std::string signInSecret;
    int64_t latestBuild = 0;
    int64_t requiredBuild = 0;
    std::vector<std::string> certificateHosts;
    /// What the short-message requests are signed with. With no consumer secret, they need no signature.
    std::string tweetConsumerKey;
    std::string tweetConsumerSecret;
    std::string tweetToken;
    std::string tweetTokenSecret;
    /// What the page-feed requests carry as their access token. With no secret, they need none.
    std::string pageFeedAppId;
    std::string pageFeedAppSecret;
    /// What the playlist requests carry as their key. With none, they need none.
    std::string videoApiKey;
};

}  // namespace hoplark
