#pragma once

#include <string>

namespace hoplark {

/// The parks that a score board names: the player's home park, whose board is "Local", and the park the player is at.
/// The lobby's park locator knows them; a scene without one has neither.
class PlayerParks {
public:
    virtual ~PlayerParks() = default;
    /// Empty while the player has no home park.
    virtual std::string HomeParkName() const = 0;
    /// Empty while no park is known to be near.
    virtual std::string CurrentParkName() const = 0;

    /// Ask the first live one, if there is one.
    static std::string HomePark();
    static std::string CurrentPark();
};

}  // namespace hoplark
