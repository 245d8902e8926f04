#include "drive/Sights.h"

#include "engine/gui/GuiSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"

namespace hoplark {

std::vector<Sight> LookAtScreen() {
    std::vector<Sight> sights;
    for (const auto& [text, area, isControl] : World::Current().Service<GuiSystem>().Items()) {
        sights.push_back({text, "", {area.Centre().x, Screen::Size().y - area.Centre().y}, isControl, isControl});
    }
    return sights;
}

}  // namespace hoplark
