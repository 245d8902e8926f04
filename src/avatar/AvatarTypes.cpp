/*
 * Adds the avatar components to the type registry in one function, with a call or two for each
 * group of related types.
 */
#include "avatar/AvatarTypes.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/customizer/CustomizeColor.h"
#include "avatar/dressing/CustomizeCharacter.h"
#include "avatar/dressing/CustomizeCharacterRandomFromConfigFile.h"
#include "avatar/dressing/ItemEquipper.h"
#include "avatar/dressing/WearPicker.h"
#include "avatar/faces/AnimationStateEventManager.h"
#include "avatar/ragdoll/BodyPartManagerAbstract.h"
#include "avatar/ragdoll/RagdollBounceBall.h"
#include "avatar/ragdoll/RagdollFollow.h"
#include "avatar/screen/CustomiserButton.h"
#include "avatar/screen/CustomiserGUI.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

// A new component has to be listed in one of these calls to be added here; including its header is
// not enough. Some types, such as FaceAnimator and BodyPartAbstract, have no include under their
// own name, because their declarations arrive through the other headers.
void RegisterAvatarTypes(TypeRegistry& types) {
    types.Add<CharacterCustomizer, CustomizeColor>();
    types.Add<CustomizeCharacter, CustomizeCharacterRandomFromConfigFile, ItemEquipper, LoadPlayerCustomization>();
    types.Add<GUICustomizeWear, MakeColorList, MakeCustomizationList, WearableMaterial>();
    types.Add<AnimationStateEventManager, FaceAnimator>();
    types.Add<BodyPartAbstract, BodyPartManagerAbstract, RagdollFollow, RagdollBounceBall>();
    types.Add<CustomiserGUI, CustomiserButton>();
}

}  // namespace hoplark
