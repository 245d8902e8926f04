/*
 * Builds a park from its JSON member and judges whether it is usable; FromJson rejects nothing, so
 * the caller has to ask IsValid.
 */
#include "lobby/parks/HoplarkLocation.h"

#include "platform/Json.h"
#include "platform/Strings.h"

namespace hoplark {

// State and country are put in capitals here because the localizer's searches compare them with
// capitalized codes.
HoplarkLocation HoplarkLocation::FromJson(std::string id, const Json& park) {
    return {
        .id = std::move(id),
        .name = park["name"].AsText(),
        .town = park["place"].AsText(),
        .addressLine = park["address"].AsText(),
        .state = Strings::Upper(park["state"].AsText()),
        .country = Strings::Upper(park["country"].AsText()),
        .location = {park["latitude"].AsFloat(), park["longitude"].AsFloat()},
        .brand = park["brand"].AsText(),
        .twitter = park["twitter"].AsText(),
        .phone = park["phone"].AsText(),
        .prizeLevel = static_cast<PrizeLevel>(park["prizeLevel"].AsInt()),
    };
}

bool HoplarkLocation::IsValid() const {
    return !name.empty() && location.x != 0 && location.y != 0;
}

}  // namespace hoplark
