/*
 * Runs a game in which landing on a cell changes its colour, with three goals: one colour
 * everywhere, a given pattern, or more cells than the opponent. SetUp builds the grid field_,
 * indexed by column and then row, and colours it for the chosen game type. During play PlayFrame
 * turns the avatar's landings into ChangeColor calls, and SwitchDone judges the field once no cell
 * is still changing. A finished level goes through LevelDone, which grants time and counts it in
 * Timing.ZoneCount, and a new field follows. TimesUp fills in the closing texts before the base
 * class ends the game.
 */
#include "games/colourfield/BertGame.h"

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

constexpr float kBonusPerLevel = 2;  // seconds more for each level already done in this game
// The score methods are declared to return arrays of three, so this number and their return type
// must change together.
constexpr int kScoredColours = 3;    // neutral, the player's and the opponent's

}  // namespace

void BertDifficulty::Describe(Schema<BertDifficulty>& type) {
    type.Field("difficulty", &BertDifficulty::difficulty)
        .Field("gameType", &BertDifficulty::gameType)
        .Field("fieldColors", &BertDifficulty::fieldColors);
}

void BertGame::Describe(Schema<BertGame>& type) {
    type.Base<MiniGame>()
        .Field("missionText", &BertGame::missionText)
        .Field("difficulties", &BertGame::difficulties)
        .Field("testDifficulty", &BertGame::testDifficulty)
        .Field("cellTemplate", &BertGame::cellTemplate)
        .Field("versusAI", &BertGame::versusAI)
        .Field("missionUI", &BertGame::missionUI)
        .Field("levelText", &BertGame::levelText)
        .Field("endLevelText", &BertGame::endLevelText)
        .Field("playerWinsText", &BertGame::playerWinsText)
        .Field("rivalsWinText", &BertGame::rivalsWinText)
        .Field("drawText", &BertGame::drawText)
        .Field("noLevelText", &BertGame::noLevelText)
        .Field("currentGameType", &BertGame::currentGameType)
        .Field("fieldColors", &BertGame::fieldColors)
        .Field("dimensions", &BertGame::dimensions)
        .Field("missions", &BertGame::missions)
        .Field("lastField", &BertGame::lastField)
        .Field("lastInterestField", &BertGame::lastInterestField)
        .Field("pounding", &BertGame::pounding)
        .Action("ChangeColor", &BertGame::ChangeColor)
        .Action("SwitchDone", &BertGame::SwitchDone)
        .Action("GroundPoundPush", &BertGame::GroundPoundPush)
        .Action("ResetMultiplier", &BertGame::ResetMultiplier);
}

void BertGame::OnCreate() {
    MiniGame::OnCreate();
    SetItemStats();
    // A time-out ends the game at once: there is no end state to wait in.
    useEndState = false;
    // Must come before the opponent is switched on or off and before SetUp starts, since both go
    // by currentGameType.
    ChooseDifficulty();
    if (versusAI) versusAI->SetActive(currentGameType == BertGameType::Versus);
    if (missionUI) missionUI->SetActive(false);
    Start(SetUp());
}

// The search does not stop at a match, so the last row for the difficulty wins. With no matching
// row, the colours and game type already set on the component stay.
void BertGame::ChooseDifficulty() {
    _difficulty = testDifficulty;
    for (const BertDifficulty& row : difficulties) {
        if (row.difficulty != testDifficulty) continue;
        fieldColors = row.fieldColors;
        currentGameType = row.gameType;
    }
}

bool BertGame::ColoursPlayable() const {
    // With one colour every court is finished before it starts, and a scramble that waits for an unfinished one never
    // ends.
    if (fieldColors.size() >= 2) return true;
    DebugLogError(fmt::format("The difficulty {} has {} colours: a field needs two at least",
                              static_cast<int>(testDifficulty), fieldColors.size()));
    return false;
}

// Builds the field in an order that matters: court, grid, missions, colours, displays. Without a
// court it gives up early and fieldReady_ stays false, so PlayFrame never paints.
Routine BertGame::SetUp() {
    // The court lays out its cells' records as it starts, in the first frame.
    co_await NextFrame();
    co_await Until([] { return CourtBuilt(); });
    courtPlacer = CourtPlacer::GetInstance();
    if (!courtPlacer) {
        DebugLogError("The colour-field game needs a court");
        co_return;
    }
    dimensions = Vec2(courtPlacer->Width(), courtPlacer->Height());
    if (!cellTemplate) DebugLogError("The colour-field game has no cell template");
    field_ = BuildFieldGrid(cellTemplate, *courtPlacer, Owner(), Ref<BertGame>(this), fieldColors);

    const bool playable = ColoursPlayable();
    // The missions are read only for a Mission game. When none fits, the type changes to Field
    // before the switch below, so the fallback gets a scrambled field and no pattern display.
    if (currentGameType == BertGameType::Mission && !ReadMissions()) {
        missionsBad_ = true;
        currentGameType = BertGameType::Field;
    }
    switch (currentGameType) {
        case BertGameType::Field:
        case BertGameType::Mission:
            Scramble(playable);
            if (currentGameType == BertGameType::Mission) {
                if (missionUI) missionUI->SetActive(true);
                BuildPatternDisplay();
                LoadRandomMission();
            }
            break;
        case BertGameType::Versus:
            // Versus starts with every cell on colour 0, the neutral one, so neither side owns
            // anything.
            for (const auto& column : field_) {
                for (const Ref<FieldColor>& cell : column) {
                    if (cell) cell->SetCurrentColor(0);
                }
            }
            break;
    }
    // PlayFrame ignores landings until this is set, because before it the cells may not have their
    // starting colours.
    fieldReady_ = true;
    ShowLevels();
    co_await DressTheJumper(Ref<Node>(), Vec2(0), Vec2(0), 0);
}

// Gives each cell a random colour at least once. With untilUnfinished it draws again as long as
// all cells agree: four cells and two colours come out uniform in 2 of 16 equally likely draws.
// With false the first draw stands.
void BertGame::Scramble(bool untilUnfinished) {
    const int count = static_cast<int>(fieldColors.size());
    do {
        for (const auto& column : field_) {
            for (const Ref<FieldColor>& cell : column) {
                if (cell) cell->SetCurrentColor(Dice().Range(0, count));
            }
        }
    } while (untilUnfinished && AllOneColour());
}

// Compares the current colours with that of cell (0, 0). A cell in the middle of a change still
// counts with its old colour, which is why SwitchDone asks AnySwitching first.
bool BertGame::AllOneColour() const {
    const FieldColor* first = Cell(0, 0);
    for (const auto& column : field_) {
        for (const Ref<FieldColor>& cell : column) {
            if (cell && first && cell->currentColor != first->currentColor) return false;
        }
    }
    return true;
}

bool BertGame::AnySwitching() const {
    for (const auto& column : field_) {
        for (const Ref<FieldColor>& cell : column) {
            if (cell && cell->switching) return true;
        }
    }
    return false;
}

// Each existing cell must have its counterpart in currentMission with the same colour. A cell
// beyond the pattern's edge is a mismatch, so an empty pattern matches no field that has cells;
// gaps in the field are passed over.
bool BertGame::MatchesMission() const {
    for (size_t column = 0; column < field_.size(); ++column) {
        for (size_t row = 0; row < field_[column].size(); ++row) {
            const Ref<FieldColor>& cell = field_[column][row];
            if (!cell) continue;
            if (column >= currentMission.size() || row >= currentMission[column].size()) return false;
            if (cell->currentColor != currentMission[column][row]) return false;
        }
    }
    return true;
}

// Appends the missions that parse for this court's size and number of colours, and logs the others
// with their place in the text, counted from 1. It runs again when LoadRandomMission has used up
// the list.
bool BertGame::ReadMissions() {
    const int width = courtPlacer->Width(), height = courtPlacer->Height();
    const std::vector<std::string> all = MissionText::Split(missionText ? missionText->Text : std::string());
    for (size_t i = 0; i < all.size(); ++i) {
        std::string fault;
        if (MissionText::Parse(all[i], width, height, static_cast<int>(fieldColors.size()), fault)) {
            missions.push_back(all[i]);
        } else {
            DebugLogError(fmt::format("Mission {} of the text {}; it is left out", i + 1, fault));
        }
    }
    if (!missions.empty()) return true;
    DebugLogError("The mission text holds no mission for this court: the field is played instead");
    return false;
}

// Draws without putting back: with three missions in the list, three draws use each entry once,
// and the fourth call reads the text anew.
void BertGame::LoadRandomMission() {
    if (missions.empty() && !ReadMissions()) return;
    const int drawn = Dice().Range(0, static_cast<int>(missions.size()));
    std::string fault;
    const auto pattern = MissionText::Parse(missions[static_cast<size_t>(drawn)], courtPlacer->Width(),
                                            courtPlacer->Height(), static_cast<int>(fieldColors.size()), fault);
    // Taken out before the result is tested, so that a mission that fails to parse is not drawn
    // again from this list. The pattern was parsed beforehand and no longer needs the text.
    missions.erase(missions.begin() + drawn);
    if (!pattern) return;
    currentMission = *pattern;
    ShowMission();
}

// Uses the first child of missionUI as a template and copies it for each cell of the court. The
// template is fetched before the copies join the same parent, and is hidden at the end so that it
// does not show beneath them.
void BertGame::BuildPatternDisplay() {
    if (!missionUI || missionUI->ChildCount() == 0) return;
    const Ref<Node> square = missionUI->Child(0);
    const Ref<UiRect> place = square->Get<UiRect>();
    const Vec2 origin = place ? place->Offset : Vec2(0);
    const Vec2 size = place ? place->Size : Vec2(0);
    const int width = courtPlacer->Width(), height = courtPlacer->Height();
    missionDisplay.assign(static_cast<size_t>(width), std::vector<Ref<Image>>(static_cast<size_t>(height)));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Ref<Node> copy = square->Copy(Vec3(0), kNoRotation, missionUI);
            copy->SetName(fmt::format("Square{}_{}", column, row));
            copy->SetLocalScale(Vec3(1));
            if (const Ref<UiRect> rect = copy->Get<UiRect>()) {
                // With squares of 40 by 40, column 2 and row 1 lie 80 to the right of the
                // template's offset and 40 less in y.
                rect->SetOffset(origin + Vec2(size.x * static_cast<float>(column), -size.y * static_cast<float>(row)));
            }
            copy->SetActive(true);
            missionDisplay[static_cast<size_t>(column)][static_cast<size_t>(row)] = copy->Get<Image>();
        }
    }
    square->SetActive(false);
}

// Tints only where the display and the pattern both have a square; without a display nothing
// happens. A colour number outside fieldColors leaves the square's tint as it was.
void BertGame::ShowMission() {
    for (size_t column = 0; column < missionDisplay.size() && column < currentMission.size(); ++column) {
        for (size_t row = 0; row < missionDisplay[column].size() && row < currentMission[column].size(); ++row) {
            const Ref<Image>& square = missionDisplay[column][row];
            const int colour = currentMission[column][row];
            if (square && colour >= 0 && colour < static_cast<int>(fieldColors.size())) {
                square->Tint = fieldColors[static_cast<size_t>(colour)];
            }
        }
    }
}

// Gives the x part of the cell's interest record as a whole number, and 0 for a cell outside the
// list or without a court. Both PlayFrame and the wandering opponent compare it with an earlier
// reading to notice a repaint.
int BertGame::StoredInterest(int cell) const {
    if (!courtPlacer || cell < 0 || cell >= static_cast<int>(courtPlacer->cellPositionsInterest.size())) return 0;
    return RoundToInt(courtPlacer->cellPositionsInterest[static_cast<size_t>(cell)].x);
}

// Counts a changing cell under the colour it is turning into, where GetScore counts the colour it
// still has. A cell on its way from 0 to 1 adds to counts[1] here and to counts[0] there. Colours
// from 3 up are not counted in either.
std::array<int, 3> BertGame::SettledScore() const {
    std::array<int, kScoredColours> counts{};
    for (const auto& column : field_) {
        for (const Ref<FieldColor>& cell : column) {
            if (!cell) continue;
            const int colour = cell->switching ? cell->nextColor : cell->currentColor;
            if (colour >= 0 && colour < kScoredColours) ++counts[colour];
        }
    }
    return counts;
}

std::array<int, 3> BertGame::GetScore() const {
    std::array<int, kScoredColours> counts{};
    for (const auto& column : field_) {
        for (const Ref<FieldColor>& cell : column) {
            if (cell && cell->currentColor >= 0 && cell->currentColor < kScoredColours) ++counts[cell->currentColor];
        }
    }
    return counts;
}

// Paints the cell for one side in Versus; in the other types the cell moves on by its own
// SetNextColor() and the player argument has no effect. An index outside the court is ignored.
void BertGame::ChangeColor(int cell, bool player) {
    const int width = courtPlacer ? courtPlacer->Width() : 0;
    if (width <= 0 || cell < 0 || cell >= courtPlacer->CellCount()) return;
    // Indices run along the rows: with a width of 5, cell 13 is column 3, row 2.
    FieldColor* colour = Cell(cell % width, cell / width);
    if (!colour) return;
    if (currentGameType == BertGameType::Versus) {
        const int painter = player ? kPlayerColour : kOpponentColour;
        colour->SetNextColor(painter);
        courtPlacer->SetCellIntrestAdvanced(painter, cell, false);
    } else {
        // Uses the colour from before the change, plus one, so it has to run ahead of
        // SetNextColor().
        courtPlacer->SetCellIntrestAdvanced(colour->currentColor + 1, cell, false);
        colour->SetNextColor();
    }
}

void BertGame::GroundPoundPush(float power) {
    MiniGame::GroundPoundPush(power);
    // Only noted here; PlayFrame does the colouring in the next frame of play that finds the
    // avatar down on a cell.
    pounding = true;
}

// Judges the field only when the last running change is over, so several cells changing together,
// as after a ground pound, are judged by their joint result. In Versus it does nothing, since that
// game is decided by the clock.
void BertGame::SwitchDone() {
    // A change that began in the last moments of play may end after the clock: that time is never played.
    if (GameState != eGameStates::Play || AnySwitching()) return;
    if (currentGameType == BertGameType::Mission) {
        if (!MatchesMission()) return;
        LevelDone("Mission", kMissionSeconds);
        Scramble(false);
        LoadRandomMission();
    } else if (currentGameType == BertGameType::Field) {
        if (!AllOneColour()) return;
        DebugLog("FieldComplete");
        LevelDone("Field", kFieldSeconds);
        Scramble(false);
    }
}

// Books a finished level: time, sound, count, texts and event. The bonus is worked out before the
// count goes up, so the first level earns just the given seconds and the fourth earns 2 * 3 = 6
// more.
void BertGame::LevelDone(const std::string& display, float seconds) {
    TransferBonusTime(seconds + kBonusPerLevel * static_cast<float>(Timing.ZoneCount), " Seconds Added");
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("ZoneCleared");
    ++Timing.ZoneCount;
    // Built after the count has gone up, so the first field reads "Field 1 Done!".
    const std::string text = fmt::format("{} {} Done!", display, Timing.ZoneCount);
    if (Timing.ClearZoneEventText) Timing.ClearZoneEventText->Text = text;
    if (Timing.CleareZoneEventTextDup) Timing.CleareZoneEventTextDup->Text = text;
    FireEvent(FlumboEventTriggerType::ClearBoard);
    Start(BonusTimeSequence());
    ShowLevels();
}

// Writes the number of finished levels and the closing line, such as "1 Field", "3 Missions" or,
// in Versus, "12 Cells". The cells are counted only when this runs, which is why TimesUp calls it
// again.
void BertGame::ShowLevels() {
    const int done = Timing.ZoneCount;
    if (levelText) levelText->Text = fmt::format("{}", done);
    if (!endLevelText) return;
    if (currentGameType == BertGameType::Versus) {
        const int owned = SettledScore()[kPlayerColour];
        endLevelText->Text = fmt::format("{} {}", owned, owned == 1 ? "Cell" : "Cells");
    } else {
        const char* level = currentGameType == BertGameType::Mission ? "Mission" : "Field";
        endLevelText->Text = fmt::format("{} {}{}", done, level, done == 1 ? "" : "s");
    }
}

// An empty result tells TimesUp to leave the end screen's texts alone. That is the case outside
// Versus when at least one level was finished or noLevelText has no lines to draw from.
std::string BertGame::EndMessage() const {
    if (currentGameType == BertGameType::Versus) {
        // The cells still changing colour as the clock runs out are already the painter's.
        const auto counts = SettledScore();
        const int player = counts[kPlayerColour], rivals = counts[kOpponentColour];
        return player > rivals ? playerWinsText : player < rivals ? rivalsWinText : drawText;
    }
    if (Timing.ZoneCount > 0 || noLevelText.empty()) return {};
    return noLevelText[static_cast<size_t>(Dice().Range(0, static_cast<int>(noLevelText.size())))];
}

void BertGame::TimesUp() {
    // The end screen draws its message from these lists; the game keeps no score to rank it by.
    if (const std::string message = EndMessage(); !message.empty()) {
        // All three score ranks get the same single line, so it appears whichever rank the end
        // screen picks.
        EndVisuals.LowScoreText = EndVisuals.MediumScoreText = EndVisuals.HighScoreText = {message};
    }
    ShowLevels();
    if (missionUI) missionUI->SetActive(false);
    // Called last, so that the message and the level texts are in place before the base class ends
    // the game.
    MiniGame::TimesUp();
}

// Records the state in pausedBehaviour, by which OnFrame calls this only when the pause begins or
// ends and not in each frame.
void BertGame::PauseCells(bool on) {
    for (const auto& column : field_) {
        for (const Ref<FieldColor>& cell : column) {
            if (cell) cell->Pause(on);
        }
    }
    pausedBehaviour = on;
}

void BertGame::OnFrame() {
    if (IsPaused()) {
        if (!pausedBehaviour) PauseCells(true);
        return;
    }
    if (pausedBehaviour) PauseCells(false);
    if (!SceneFadeDone) return;
    StartThemeInIntro();
    MiniGame::OnFrame();
    // Tested after the base class has had its frame, so a change of state made there takes effect
    // at once.
    if (GameState == eGameStates::Play) PlayFrame();
}

// Handles the player's avatar while it is down on a cell; in the air WaitForIdle is true and
// nothing is painted. A waiting ground pound goes first and takes the place of the ordinary
// landing for this frame.
void BertGame::PlayFrame() {
    PlayerController* jumper = dynamic_cast<PlayerController*>(Avatar());
    if (!jumper || jumper->WaitForIdle || !fieldReady_ || !courtPlacer) return;
    const int cell = jumper->CellIndex;
    if (pounding) {
        const std::vector<int> around = courtPlacer->GetAdjacentCells(cell, 1, false);
        DebugLog(fmt::format("Ground pound colors {} fields.", around.size()));
        if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("ColourSplash");
        for (const int near : around) ChangeColor(near, true);
        pounding = false;
        return;
    }
    // Staying on the same cell paints it once, not in each frame; otherwise its colour would keep
    // moving on in Field and Mission. A changed stored interest, as when the opponent paints the
    // cell in Versus, makes it count as a new landing.
    if (cell != lastField || StoredInterest(cell) != lastInterestField) {
        ChangeColor(cell, true);
        lastField = cell;
        // Read back after the paint, so that the player's own change is not taken for another's in
        // the next frame.
        lastInterestField = StoredInterest(cell);
    }
}

}  // namespace hoplark
