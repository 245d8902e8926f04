/*
 * Holds one news post and works out its picture's shape from the feed's width and height.
 */
#include "lobby/parks/Feedpost.h"

#include <cmath>

#include "platform/Strings.h"

namespace hoplark {

Feedpost::Feedpost(std::string name, std::string location, Json node)
    : name(std::move(name)), location(std::move(location)), node(std::move(node)) {}

float Feedpost::Aspect() const {
    // Numbers and numeric text read alike.
    const auto width = Strings::Parse<float>(node["width"].AsText());
    const auto height = Strings::Parse<float>(node["height"].AsText());
    // Written as a negated "greater than" so that NaN is refused too.
    if (!width || !height || !(*width > 0) || !(*height > 0)) return 0;
    const float aspect = *width / *height;
    // Dividing two finite sizes can still overflow to infinity.
    return std::isfinite(aspect) ? aspect : 0;
}

}  // namespace hoplark
