#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "platform/Json.h"

namespace hoplark {

class CustomizationProfile;

/// A look: the products that an avatar wears, as their templates, and its colours. The readers need the product table.
/// They set every field: what is missing or unknown becomes no item, white, or no eyelashes.
struct CustomizationSet {
    static constexpr int FacewearMax = 4;

    Ref<Node> bodywear;
    Ref<Node> headwear;
    std::vector<Ref<Node>> facewear = std::vector<Ref<Node>>(FacewearMax);
    Ref<Node> eyes;
    Color headwearColor{0, 1, 127 / 255.f, 1};  ///< of all that is marked as hair
    Color bodyColor = Color::White();
    Color eyesColor{0, 127 / 255.f, 1, 1};
    bool eyeLashes = true;

    static void Describe(Schema<CustomizationSet>& type);

    /// As designers write it. A colour of six characters that are not hex digits throws std::invalid_argument.
    void FromXML(const std::string& customization);
    /// As the backend sends it. Here and in a profile, such a colour is logged and read as white.
    void FromJSON(const Json& json);
    Json ToJSON() const;
    void LoadFromProfile(const CustomizationProfile& profile);
    void StoreToProfile(const CustomizationProfile& profile) const;

    /// Empty for a slot beyond `facewear`.
    Ref<Node> FacewearAt(int slot) const { return slot < std::ssize(facewear) ? facewear[slot] : nullptr; }
};

}  // namespace hoplark
