#pragma once

#include <string>

#include "engine/content/Content.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class LarkManSaysField;
class Material;
template <class T>
class Schema;

/// The colours that a field of the memory game can have.
enum class eSSFieldColor { red, blue, yellow, green, orange, purple };

/// One field of the scene's set: its colour, what it looks like, and whether the difficulty plays it.
struct cFieldInfo {
    std::string name = "Field Name";
    bool isActivated = true;
    Color UIColor = Color::White();  ///< of its square in the colour display
    Ref<LarkManSaysField> fieldObject;
    eSSFieldColor startColor = eSSFieldColor::red;
    Asset<Material> materialMatchColor;

    static void Describe(Schema<cFieldInfo>& type);
};

}  // namespace hoplark
