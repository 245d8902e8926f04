#pragma once

#include "avatar/looks/CustomizationSet.h"

namespace hoplark {

/// Dresses a character in a look that its scene gives.
class CustomizeCharacter : public Component {
public:
    std::string customizationXML;  ///< read unless `set` has an outfit
    Ref<Node> characterRoot;       ///< this node if empty
    CustomizationSet set;

    static void Describe(Schema<CustomizeCharacter>& type);

    /// Moves every active renderer below to this node's layer.
    void UpdateWearableLayers();

    /// Dresses the character again, in `set` as it is now, as when the component starts.
    void DressAgain() { Start(Dress()); }

    void OnStart() override { Start(Dress()); }

private:
    Routine Dress();
    void ReadLook();
};

/// Dresses a character in the player's look.
class LoadPlayerCustomization : public Component {
public:
    Ref<Node> characterRoot;  ///< this node if empty

    static void Describe(Schema<LoadPlayerCustomization>& type);

    void OnStart() override { Start(Dress()); }

private:
    Routine Dress();
};

}  // namespace hoplark
