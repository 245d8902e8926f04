/*
 * Makes the UI part of a world: its component classes go into the type registry, where content
 * finds them by name, and its system is installed and also handed to the renderer.
 */
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/PointerEvents.h"
#include "engine/ui/controls/ScrollBar.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/CameraView.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/RollingNumber.h"
#include "engine/ui/text/WorldText.h"

namespace hoplark {

void InstallUi(World& world, TypeRegistry& types) {
    types.Add<Canvas, UiGroup, UiMask, Popup>();
    types.Add<UiRect, RowLayout, ColumnLayout, GridLayout, FitContent>();
    types.Add<Image, CameraView, Label, WorldText, RollingNumber>();
    types.Add<Button, Toggle, ToggleGroup, Slider, InputField, ScrollView, ScrollBar, PointerEvents>();
    // UiSystem is both a System and a Drawable: the world runs its stages, while Graphics asks it
    // for its pictures, so both must know it.
    Graphics::AddDrawable(world.Install<UiSystem>());
}

}  // namespace hoplark
