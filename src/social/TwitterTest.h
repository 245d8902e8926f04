#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "social/TwitterData.h"

namespace hoplark {

/// A developer's check of the short-message client: when it starts it asks the scene's `TwitterAPI` for a search and
/// for the latest messages of one handle, and writes whatever comes back to the log.
class TwitterTest : public Component {
public:
    /// What the search asks for.
    static constexpr std::string_view kKeywords = "#gdc";
    /// The installation setting that names the handle whose messages it reads.
    static constexpr std::string_view kHandleSetting = "tweetTestHandle";

    static void Describe(Schema<TwitterTest>& type);

    void OnStart() override;

    /// A rule of 52 "=", then one line per message.
    static void LogTweets(const std::vector<TwitterData>& tweets);
};

}  // namespace hoplark
