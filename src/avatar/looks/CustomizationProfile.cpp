/*
 * Binds each part of a look to a profile variable named by a prefix and a suffix, handing over the
 * default look's value as text. Loading and storing a look later go through these handles.
 */
#include "avatar/looks/CustomizationProfile.h"

#include "backend/ProfileClient.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {

CustomizationProfile::CustomizationProfile(const std::string& prefix, const CustomizationSet& def) {
    const auto bind = [&](const std::string& suffix, VariableText value) {
        return ProfileClient::Instance()->AccessVariable(prefix + suffix, std::move(value));
    };
    // Items are kept as product ids, since a scene object cannot be stored as text.
    const auto idOf = &ProductDatabase::GetIdBySceneObject;
    bodywear = bind("Bodywear", idOf(def.bodywear));
    headwear = bind("Headwear", idOf(def.headwear));
    for (int slot = 0; slot < CustomizationSet::FacewearMax; ++slot) {
        // Each slot has its own variable: slot 2 is the prefix followed by "Facewear:2".
        facewear[slot] = bind("Facewear:" + std::to_string(slot), idOf(def.FacewearAt(slot)));
    }
    eyes = bind("Eyes", idOf(def.eyes));
    headwearColor = bind("HeadwearColor", def.headwearColor);
    bodyColor = bind("BodyColor", def.bodyColor);
    eyesColor = bind("EyesColor", def.eyesColor);
    eyeLashes = bind("EyeLashes", def.eyeLashes);
}

}  // namespace hoplark
