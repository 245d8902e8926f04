#pragma once

#include <string>

#include "economy/rules/ProductTypes.h"
#include "engine/math/Math.h"

namespace hoplark {

class Json;

/// One park of the chain, as the tuning document "franchise" describes it.
struct HoplarkLocation {
    std::string id;
    std::string name;
    std::string town;
    std::string addressLine;
    std::string state;    ///< a state code, in capitals
    std::string country;  ///< a country code, in capitals
    Vec2 location{0};     ///< x latitude, y longitude, in degrees
    std::string brand;    ///< the folder of the brand's own pictures
    std::string twitter;  ///< the park's short-message handle
    std::string phone;
    PrizeLevel prizeLevel = PrizeLevel::None;
    float distance = 0;  ///< km from the device, once it is located

    /// A member that is missing reads as "" or 0.
    static HoplarkLocation FromJson(std::string id, const Json& park);

    /// It has a name, and neither coordinate is 0.
    bool IsValid() const;
    bool HasPrizeLevel(PrizeLevel level) const { return prizeLevel >= level; }
};

}  // namespace hoplark
