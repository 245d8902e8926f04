/*
 * Runs the mission drawing tool: set-up builds the cells and loads the mission list, then clicks
 * change cells and the button actions move patterns between cells and list. Painting lives in the
 * cells alone until a save copies it into `missions` as text, and stepping to another mission
 * overwrites the cells from that list. `ready_` is set as the last step of set-up and holds back
 * clicks and buttons until then.
 */
#include "games/colourfield/LarkBertMissionMaker.h"

#include <fmt/format.h>

#include "core/files/LoadStoreUtilities.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "engine/ui/text/Label.h"
#include "games/colourfield/FieldColor.h"
#include "games/colourfield/MissionText.h"
#include "minigame/court/CourtPlacer.h"
#include "platform/Platform.h"
#include "platform/Strings.h"

namespace hoplark {

void LarkBertMissionMaker::Describe(Schema<LarkBertMissionMaker>& type) {
    type.Base<DebugBehaviour>()
        .Field("missionText", &LarkBertMissionMaker::missionText)
        .Field("cellTemplate", &LarkBertMissionMaker::cellTemplate)
        .Field("fieldColors", &LarkBertMissionMaker::fieldColors)
        .Field("missionLabel", &LarkBertMissionMaker::missionLabel)
        .Field("cam", &LarkBertMissionMaker::cam)
        .Field("current", &LarkBertMissionMaker::current)
        .Field("missions", &LarkBertMissionMaker::missions)
        .Action("SaveAsNewMission", &LarkBertMissionMaker::SaveAsNewMission)
        .Action("SaveMissionsToFile", &LarkBertMissionMaker::SaveMissionsToFile)
        .Action("SwapMission", &LarkBertMissionMaker::SwapMission);
}

Files::Path LarkBertMissionMaker::SavedPath() {
    return Platform::Current().data.Join(kSavedFile);
}

void LarkBertMissionMaker::OnCreate() {
    Start(SetUp());
}

Routine LarkBertMissionMaker::SetUp() {
    // The court lays out its cells as it starts, in the first frame.
    co_await NextFrame();
    // Cells that paint their beds look for the nearest trampoline while the grid is built, so the
    // trampolines must already stand in place.
    co_await Until([] { return CourtBuilt(); });
    courtPlacer = CourtPlacer::GetInstance();
    // Leaving here keeps `ready_` false, so clicks and buttons do nothing for the rest of the
    // scene.
    if (!courtPlacer) {
        DebugLogError("The mission maker needs a court");
        co_return;
    }
    dimensions = Vec2(courtPlacer->Width(), courtPlacer->Height());
    // The empty game reference means that a cell ending its change has nobody to report to.
    field_ = BuildFieldGrid(cellTemplate, *courtPlacer, Owner(), Ref<BertGame>(), fieldColors);

    // Work saved before goes on where it was left; else the scene's missions are the start.
    std::string text = missionText ? missionText->Text : std::string();
    try {
        if (const auto saved = Files::ReadIfPresent(SavedPath())) text = *saved;
    } catch (const FileError& error) {
        // `text` still holds the scene's missions at this point, so the tool starts from those.
        DebugLogWarning(fmt::format("The saved missions could not be read: {}", error.what()));
    }
    missions = MissionText::Split(std::move(text));
    current = 0;
    if (missions.empty()) {
        // The new cells all show colour 0, so the list starts with one blank mission and `current`
        // has an entry to point at.
        missions.push_back(CurrentMission());
    } else {
        ShowMission(current);
    }
    ShowCount();
    ready_ = true;
}

std::optional<Vec2> LarkBertMissionMaker::CellFromName(std::string_view name) {
    const size_t x = name.find('x');
    // The search starts at the x because the name has an earlier underscore: in "Cell_x3_y2" the x
    // is at 5 and the underscore wanted at 7, which leaves "3" between them and "2" after the y.
    const size_t underscore = x == std::string_view::npos ? x : name.find('_', x);
    const size_t y = name.find('y');
    if (underscore == std::string_view::npos || y == std::string_view::npos) return std::nullopt;
    const auto column = Strings::Parse<int>(name.substr(x + 1, underscore - x - 1));
    const auto row = Strings::Parse<int>(name.substr(y + 1));
    if (!column || !row) return std::nullopt;
    return Vec2(*column, *row);
}

std::string LarkBertMissionMaker::CurrentMission() const {
    // The pattern is [column][row] like the grid, and a place without a cell is written as colour
    // 0 so that the rows keep their length.
    MissionText::Pattern pattern(field_.size());
    for (size_t column = 0; column < field_.size(); ++column) {
        for (const Ref<FieldColor>& cell : field_[column]) pattern[column].push_back(cell ? cell->currentColor : 0);
    }
    return MissionText::Write(pattern);
}

void LarkBertMissionMaker::ShowMission(int index) {
    if (index < 0 || index >= static_cast<int>(missions.size())) return;
    std::string fault;
    // The text is checked against this court's size and number of colours before any cell changes;
    // the loops below index the pattern by the grid's own bounds and rely on that.
    const auto pattern = MissionText::Parse(missions[static_cast<size_t>(index)], static_cast<int>(field_.size()),
                                            field_.empty() ? 0 : static_cast<int>(field_[0].size()),
                                            static_cast<int>(fieldColors.size()), fault);
    if (!pattern) {
        DebugLogWarning(fmt::format("Mission {} {}; the cells keep their colours", index + 1, fault));
        return;
    }
    for (size_t column = 0; column < field_.size(); ++column) {
        for (size_t row = 0; row < field_[column].size(); ++row) {
            if (const Ref<FieldColor>& cell = field_[column][row]) cell->SetCurrentColor((*pattern)[column][row]);
        }
    }
}

void LarkBertMissionMaker::ShowCount() {
    if (missionLabel) missionLabel->Text = fmt::format("Mission {} of {}", current + 1, missions.size());
}

void LarkBertMissionMaker::SaveAsNewMission() {
    if (!ready_) return;
    missions.push_back(CurrentMission());
    // `current` must move to the new entry before the save, which writes the cells over the
    // current mission; otherwise the mission shown before would be overwritten too.
    current = static_cast<int>(missions.size()) - 1;
    SaveMissionsToFile();
}

void LarkBertMissionMaker::SaveMissionsToFile() {
    if (!ready_) return;
    if (current >= 0 && current < static_cast<int>(missions.size())) {
        // The list is updated before the file is written, so after a failed write the painting is
        // still in memory and can be saved again.
        missions[static_cast<size_t>(current)] = CurrentMission();
    }
    const Files::Path path = SavedPath();
    try {
        Files::MakeFolders(path.parent_path());
        LoadStoreUtilities::StoreString(path, MissionText::Join(missions));
        DebugLog(fmt::format("Saved {} missions", missions.size()));
        // `ShowCount` rewrites the whole label, so the note added after it replaces an earlier one
        // instead of piling up.
        ShowCount();
        if (missionLabel) missionLabel->Text += ": saved";
    } catch (const FileError& error) {
        DebugLogError(fmt::format("The missions could not be saved: {}", error.what()));
        ShowCount();
        if (missionLabel) missionLabel->Text += ": not saved!";
    }
}

void LarkBertMissionMaker::SwapMission(int dir) {
    const int count = static_cast<int>(missions.size());
    if (!ready_ || count == 0) return;
    // Adding the count brings a negative remainder back into range: with 3 missions, -1 from the
    // first gives 2, the last, and +1 from the last gives 0.
    current = ((current + dir) % count + count) % count;
    ShowMission(current);
    ShowCount();
}

void LarkBertMissionMaker::OnFrame() {
    // A click on a button must not also paint the cell behind it.
    if (!ready_ || !Input::Pressed(Key::MouseLeft) || Ui::IsPointerOver()) return;
    PaintUnderPointer();
}

void LarkBertMissionMaker::PaintUnderPointer() {
    if (!cam) cam = Camera::Main();
    if (!cam || !cam->IsEnabled() || !cam->Owner().IsActive()) return;
    // The ray meets only the "Walls" layer, and the name of the node it hits tells which cell to
    // paint; a name without a column and row is ignored.
    const auto found =
        Physics::CastRay(cam->ScreenRay(Input::MousePosition()), Physics::kUnlimited, LayerMask::Of({"Walls"}));
    if (!found || !found->Other) return;
    const auto place = CellFromName(found->Other->Owner().Name());
    if (!place) return;
    FieldColor* cell = CellAt(field_, RoundToInt(place->x), RoundToInt(place->y));
    if (!cell) return;
    // Quick clicks each count: a change still under way is finished first.
    if (cell->switching) cell->SwitchColors();
    cell->SetNextColor();
    // The label no longer says the mission shown is saved.
    ShowCount();
}

}  // namespace hoplark
