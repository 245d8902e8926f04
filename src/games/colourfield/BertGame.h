#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/colourfield/FieldGrid.h"
#include "games/colourfield/MissionText.h"
#include "minigame/court/LevelText.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class CourtPlacer;
class FieldColor;
class Image;
class Label;

/// The colour-field game's three ways to play.
enum class BertGameType { Versus, Field, Mission };

/// One row of a scene's table of difficulties: the way to play and the colours of the cells at that difficulty.
struct BertDifficulty {
    GameDifficulty difficulty = GameDifficulty::Easy;
    BertGameType gameType = BertGameType::Field;
    std::vector<Color> fieldColors;  ///< a cell's colour is an index into these

    static void Describe(Schema<BertDifficulty>& type);
};

/// The colour-field game: every landing changes the colour of the cell landed on, and a ground pound the colours of the
/// cells round it. In Field the player makes the whole court one colour, in Mission the pattern shown on the panel, and
/// each one done adds time to the clock; in Versus the player and a computer opponent paint cells in their own colours
/// until the clock runs out. It keeps no score.
class BertGame : public MiniGame {
public:
    static constexpr float kFieldSeconds = 30;    ///< added for a finished field, and 2 more for each level done before
    static constexpr float kMissionSeconds = 60;  ///< likewise for a finished mission
    static constexpr int kPlayerColour = 1;       ///< in Versus; 0 is neutral
    static constexpr int kOpponentColour = 2;

    // Settings of the scene.
    Asset<LevelText> missionText;  ///< the missions, each "<Mission>rows</Mission>"
    std::vector<BertDifficulty> difficulties;
    GameDifficulty testDifficulty = GameDifficulty::Easy;  ///< the difficulty played; the stored setting is not read
    Ref<Node> cellTemplate;                                ///< one cell, with a `FieldColor`
    Ref<Node> versusAI;                                    ///< the opponent, shown only in Versus
    Ref<Node> missionUI;      ///< the panel of the pattern; its first child is the template of one square, an `Image`
    Ref<Label> levelText;     ///< the fields or missions done, for the HUD
    Ref<Label> endLevelText;  ///< what the end screen shows in place of a score: the levels done, or the cells owned
    // The end screen's message, in place of the praise, for the outcome of a duel and for a field or mission game with
    // no level done.
    std::string playerWinsText = "You win!";
    std::string rivalsWinText = "The rivals win!";
    std::string drawText = "A draw!";
    std::vector<std::string> noLevelText{"Keep on hopping!"};

    // Where the game stands.
    BertGameType currentGameType = BertGameType::Field;
    std::vector<Color> fieldColors;
    Vec2 dimensions{0};                                   ///< the court's width and height in cells
    MissionText::Pattern currentMission;                  ///< colour indices, [column][row]
    std::vector<std::vector<Ref<Image>>> missionDisplay;  ///< the pattern's squares, [column][row]
    std::vector<std::string> missions;                    ///< the missions not yet played this round
    int lastField = -1;                                   ///< the cell last painted by the player
    int lastInterestField = 0;                            ///< its stored interest right after
    bool pausedBehaviour = false;
    bool pounding = false;
    Ref<CourtPlacer> courtPlacer;

    static void Describe(Schema<BertGame>& type);

    /// Paints a cell (index column + row x width) for the player (true) or an opponent (false).
    void ChangeColor(int cell, bool player);
    /// How many cells show colour 0, 1 and 2.
    std::array<int, 3> GetScore() const;
    const FieldGrid& GetField() const { return field_; }
    /// The cell at (column, row); null off the court.
    FieldColor* Cell(int column, int row) const { return CellAt(field_, column, row); }
    /// What the court stores as the cell's interest: the value written + 1, 0 for nothing.
    int StoredInterest(int cell) const;
    /// Set up, and playing the field it has.
    bool FieldReady() const { return fieldReady_; }

    /// A cell has finished its change of colour.
    void SwitchDone();
    void GroundPoundPush(float power) override;
    void TimesUp() override;
    /// The game counts no multiplier.
    void ResetMultiplier() {}
    /// Draws the next mission, and reads the text again once all have been played.
    void LoadRandomMission();

    void OnCreate() override;
    void OnFrame() override;

private:
    Routine SetUp();
    void ChooseDifficulty();
    bool ColoursPlayable() const;
    /// Random colours on every cell; with `untilUnfinished`, again while that leaves the court one colour.
    void Scramble(bool untilUnfinished);
    bool AllOneColour() const;
    bool AnySwitching() const;
    /// As `GetScore`, with each cell counted in the colour it is changing to.
    std::array<int, 3> SettledScore() const;
    /// What the end screen says instead of its praise, when the outcome calls for it; empty for the praise.
    std::string EndMessage() const;
    bool MatchesMission() const;
    void BuildPatternDisplay();
    void ShowMission();
    /// Reads every mission of the text into `missions`; false, reported, when it has none that fits the court.
    bool ReadMissions();
    void PauseCells(bool on);
    void PlayFrame();
    void LevelDone(const std::string& display, float seconds);
    void ShowLevels();

    FieldGrid field_;
    bool fieldReady_ = false;
    bool missionsBad_ = false;  ///< the text gave no mission: the game plays the field instead
};

}  // namespace hoplark
