/*
 * Gathers UI texts, then UI controls, then the immediate-mode GUI's items into one list, with
 * every place counted from the bottom left.
 */
#include "drive/Sights.h"

#include "engine/gui/GuiSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSurvey.h"

namespace hoplark {

std::vector<Sight> LookAtScreen() {
    std::vector<Sight> sights;
    const UiSurvey survey = UiSurvey::Take();
    for (const SeenText& text : survey.Texts) sights.push_back({text.Text, text.Owner->Name(), text.Position});
    for (const SeenControl& control : survey.Controls) {
        // Reachable here also asks that the control is usable.
        sights.push_back(
            {control.Caption, control.Owner->Name(), control.Position, true, control.Reachable && control.Usable});
    }
    for (const auto& [text, area, isControl] : World::Current().Service<GuiSystem>().Items()) {
        // These items have no node to name, and their y is flipped; each control among them counts
        // as reachable.
        sights.push_back({text, "", {area.Centre().x, Screen::Size().y - area.Centre().y}, isControl, isControl});
    }
    return sights;
}

}  // namespace hoplark
