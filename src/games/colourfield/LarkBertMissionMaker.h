#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "games/colourfield/FieldGrid.h"
#include "minigame/court/LevelText.h"
#include "platform/Files.h"

namespace hoplark {

class Camera;
class CourtPlacer;
class Label;

/// The tool in which the colour-field missions are drawn: it lays the game's colour cells on the court, a click on a
/// cell gives it its next colour, and its buttons keep the painted court as a mission, step through the missions and
/// write them all to a file in the player's data folder, in the text that the game reads as its missions.
class LarkBertMissionMaker : public DebugBehaviour {
public:
    /// Where the missions are written, inside the data folder.
    static constexpr std::string_view kSavedFile = "missions/ColourFieldMissions.txt";

    // Settings of the scene.
    Asset<LevelText> missionText;  ///< the missions to start from, when no file has been saved yet
    Ref<Node> cellTemplate;        ///< the game's cell, with a `FieldColor`
    std::vector<Color> fieldColors;
    Ref<Label> missionLabel;  ///< says which mission is shown

    // Where the tool stands.
    Ref<CourtPlacer> courtPlacer;
    Vec2 dimensions{0};
    Ref<Camera> cam;
    int current = 0;                    ///< the mission on the cells
    std::vector<std::string> missions;  ///< each as the game reads it

    static void Describe(Schema<LarkBertMissionMaker>& type);
    /// The full path of the saved file.
    static Files::Path SavedPath();

    /// Keeps the painted cells as a new mission after the others, and saves.
    void SaveAsNewMission();
    /// Keeps the painted cells as the current mission, and writes every mission to the file.
    void SaveMissionsToFile();
    /// Shows the mission `dir` places on, round the ends.
    void SwapMission(int dir);
    /// The painted cells as a mission's text.
    std::string CurrentMission() const;
    /// The cell's column and row from a court cell's name, "Cell_x3_y2"; nothing for a name without them.
    static std::optional<Vec2> CellFromName(std::string_view name);
    const FieldGrid& GetField() const { return field_; }
    bool Ready() const { return ready_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    Routine SetUp();
    void ShowMission(int index);
    void ShowCount();
    void PaintUnderPointer();

    FieldGrid field_;
    bool ready_ = false;
};

}  // namespace hoplark
