#pragma once

#include <string>

namespace hoplark {

/// One short message, as the park's board and the debug log show it.
struct TwitterData {
    std::string tweetText;
    /// The author: the handle in search results, the display name in an account's own messages.
    std::string screenName;
    /// The author's picture; search results only.
    std::string profileImageUrl;

    /// For the log: `screenName posted: "tweetText Profile image URL: profileImageUrl`.
    std::string ToString() const;

    bool operator==(const TwitterData&) const = default;
};

}  // namespace hoplark
