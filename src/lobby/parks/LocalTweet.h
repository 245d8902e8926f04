#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "social/TwitterData.h"

namespace hoplark {

class Label;

/// A board that shows the latest short messages of the park the player is at, one at a time, each for 10 s: the
/// author's handle on its child whose name holds "Name", the message on its other child. A park without a handle
/// shows the brand's. Until messages come, and if none do, the board shows what the scene wrote on it.
class LocalTweet : public DebugBehaviour {
public:
    static constexpr size_t kMostTweets = 10;
    static constexpr float kSecondsPerTweet = 10;

    static void Describe(Schema<LocalTweet>& type);

    void OnStart() override;

    /// The brand's own handle: the installation setting "tweetBackupUser".
    static std::string BACKUPUSER();

    /// Index of the next message to show.
    size_t At() const { return at; }
    const std::vector<TwitterData>& Tweets() const { return tweets; }

private:
    Routine ShowParkTweets();
    void Setup();
    void Receive(std::vector<TwitterData> received);
    Routine Rotate();
    void ReadTweet();

    std::vector<TwitterData> tweets;
    size_t at = 0;
    Ref<Label> userName;
    Ref<Label> message;
};

}  // namespace hoplark
