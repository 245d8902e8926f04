/*
 * Starts both kinds of query together and gives them the same callback, so their replies may be
 * logged in either order, each under its own rule.
 */
#include "social/TwitterTest.h"

#include <string>

#include "engine/scene/types/Schema.h"
#include "platform/InstallationSettings.h"
#include "platform/Log.h"
#include "social/TwitterAPI.h"

namespace hoplark {

namespace {

constexpr int kRuleWidth = 52;

}  // namespace

void TwitterTest::Describe(Schema<TwitterTest>&) {}

void TwitterTest::OnStart() {
    const Ref<TwitterAPI> client = TwitterAPI::instance();
    if (!client) return;
    client->SearchTwitter(std::string(kKeywords), LogTweets);
    client->GetTwitter(InstallationSettings::Current().Text(kHandleSetting), LogTweets);
}

void TwitterTest::LogTweets(const std::vector<TwitterData>& tweets) {
    Log::Info("{}", std::string(kRuleWidth, '='));
    // An empty list leaves the rule standing alone.
    for (const TwitterData& tweet : tweets) Log::Info("Tweet: {}", tweet.ToString());
}

}  // namespace hoplark
