#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace hoplark {

class Node;
template <class T>
class Schema;

/// What one printed image target brings to life in the camera's picture: a dressed avatar or a prop.
struct AugmentedItem {
    std::string targetName;  ///< as the data set names the target
    bool isAvatar = true;    ///< else an object made from `resource`
    /// The avatar's look as the customizer writes it; empty for the player's own.
    std::string customizationXML;
    bool upright = false;  ///< stands up on the print; else lies flat on it
    Ref<Node> resource;    ///< the prop's template
    bool showContent = true;
    bool showImmediate = false;  ///< appears at once, without the pop-up entrance

    static void Describe(Schema<AugmentedItem>& type);
};

}  // namespace hoplark
