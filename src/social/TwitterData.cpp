/*
 * Joins a message's three fields into one string for logging.
 */
#include "social/TwitterData.h"

namespace hoplark {

std::string TwitterData::ToString() const {
    return screenName + " posted: \"" + tweetText + " Profile image URL: " + profileImageUrl;
}

}  // namespace hoplark
