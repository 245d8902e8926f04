/*
 * Fills a board with a park's messages and turns through them. ShowParkTweets finds the labels,
 * waits for the current park and requests the messages; Receive stores them and starts Rotate,
 * which calls ReadTweet at a fixed interval.
 */
#include "lobby/parks/LocalTweet.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/InstallationSettings.h"
#include "platform/Strings.h"
#include "platform/http/Url.h"
#include "social/TwitterAPI.h"

namespace hoplark {

void LocalTweet::Describe(Schema<LocalTweet>& type) {
    type.Base<DebugBehaviour>();
}

std::string LocalTweet::BACKUPUSER() {
    return InstallationSettings::Current().Text("tweetBackupUser");
}

void LocalTweet::OnStart() {
    Start(ShowParkTweets());
}

Routine LocalTweet::ShowParkTweets() {
    if (!TwitterAPI::instance()) co_return;
    Setup();
    if (!HoplarkLocalizer::Instance()) co_return;
    // Also ends if the localizer goes away, so both singletons are fetched and tested again after
    // the wait.
    co_await Until([] { return !HoplarkLocalizer::Instance() || HoplarkLocalizer::Instance()->FoundLocalHoplark(); });
    const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance();
    const Ref<TwitterAPI> client = TwitterAPI::instance();
    if (!localizer || !client) co_return;
    const std::string handle = localizer->GetNearbyHoplark()->twitter;
    // The answer can come after the board is gone, hence the test of self before it is used.
    client->GetTwitter(handle.empty() ? BACKUPUSER() : handle, [self = Ref<LocalTweet>(this)](auto received) {
        if (self) self->Receive(std::move(received));
    });
}

// A label must sit on the first child of a child; others are passed over. If several fit the same
// role, the last one is used.
void LocalTweet::Setup() {
    for (const Ref<Node>& child : Owner().Children()) {
        if (child->Children().empty()) continue;
        const Ref<Label> text = child->Child(0)->Get<Label>();
        if (!text) continue;
        (Strings::Contains(child->Name(), "Name") ? userName : message) = text;
    }
}

void LocalTweet::Receive(std::vector<TwitterData> received) {
    if (received.size() > kMostTweets) received.resize(kMostTweets);
    DebugLog(fmt::format("{} tweets to show", received.size()));
    tweets = std::move(received);
    // Rotate must not start on an empty list: ReadTweet would index past its end and take a
    // remainder by 0.
    if (!tweets.empty()) Start(Rotate());
}

Routine LocalTweet::Rotate() {
    for (;;) {
        ReadTweet();
        co_await Seconds(kSecondsPerTweet);
    }
}

void LocalTweet::ReadTweet() {
    const TwitterData& tweet = tweets.at(at);
    if (userName) userName->Text = "@" + tweet.screenName;
    if (message) message->Text = Url::Unescape(tweet.tweetText);
    // Wraps round: with 3 messages the index runs 0, 1, 2, 0.
    at = (at + 1) % tweets.size();
}

}  // namespace hoplark
