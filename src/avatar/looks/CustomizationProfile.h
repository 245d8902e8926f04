#pragma once

#include <array>

#include "avatar/looks/CustomizationSet.h"
#include "backend/variables/ProfileVariable.h"

namespace hoplark {

/// The variables in which the player's profile keeps a look.
class CustomizationProfile {
public:
    using Variable = std::shared_ptr<ProfileVariable>;

    /// Needs the profile client. A variable that the profile does not have yet takes its value from `def`.
    CustomizationProfile(const std::string& prefix, const CustomizationSet& def);

    Variable bodywear;
    Variable headwear;
    std::array<Variable, CustomizationSet::FacewearMax> facewear;
    Variable eyes;
    Variable headwearColor;
    Variable bodyColor;
    Variable eyesColor;
    Variable eyeLashes;
};

}  // namespace hoplark
