/*
 * Plays the colour-field game on the small court of `ColourCourt` in its three modes: the field to
 * be made one colour, the missions with a pattern to copy, and the duel. A test loads a
 * difficulty, sets known colours with `Paint` or `ChangeColor`, brings the avatar down with `Land`
 * and lets the clips run out with `Settle` before it reads colours, counts and texts. That order
 * matters, since a change of colour shows only at the end of its clip and a finished level counts
 * only then. Cells are numbered row by row, while fields and patterns are indexed by column first.
 */
#include "games/colourfield/ColourCourtTest.h"

#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

using enum GameDifficulty;

int Interest(int cell) {
    return ColourCourt::Field().StoredInterest(cell);
}

TEST_F(ColourCourt, FieldLandingsStepACellsColourOnceAndAFinishedFieldAddsMoreTimeEachLevel) {
    LoadColourCourt(Easy);
    BertGame& game = Field();
    EXPECT_EQ(game.currentGameType, BertGameType::Field);
    EXPECT_FALSE(Named("Opponent").IsActive());
    EXPECT_FALSE(Named("Pattern").IsActive());
    const std::vector<int> start = Colours();
    EXPECT_NE(std::ranges::count(start, start[0]), 9) << "the scramble never starts on a finished field";

    // One cell short of finished: with two colours, a landing on cell 4 steps it from 1 back to 0.
    Paint({0, 0, 0, 0, 1, 0, 0, 0, 0});
    Land(4);
    EXPECT_TRUE(Cell(4).switching);
    // Read while the clip is still running: the colour before the change is 1, which makes 3.
    EXPECT_EQ(Interest(4), 1 + 1 + 1) << "the colour before the change + 1, stored + 1";
    EXPECT_EQ(game.Timing.ZoneCount, 0) << "the field counts once its last change has shown";
    Settle();
    EXPECT_EQ(game.Timing.ZoneCount, 1);
    EXPECT_EQ(On<Label>("Praise").Text, "Field 1 Done!");
    EXPECT_EQ(On<Label>("Bonus").Text, "+30  Seconds Added");
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::ClearBoard), 1);

    // Bouncing in place paints nothing; a new cell is painted.
    Paint({1, 1, 1, 1, 0, 1, 1, 1, 0});
    // The avatar's last landing was on cell 4 too, so this one counts as a bounce and the cell
    // stays 0.
    Land(4);
    Settle();
    EXPECT_EQ(Cell(4).currentColor, 0);
    // Cell 8 goes to 1 but cell 4 is still 0, so the count stays at 1. Having landed elsewhere,
    // the avatar can then paint cell 4 and finish the field.
    Land(8);
    Settle();
    EXPECT_EQ(game.Timing.ZoneCount, 1);
    EXPECT_EQ(Cell(8).currentColor, 1);
    Land(4);
    Settle();
    EXPECT_EQ(game.Timing.ZoneCount, 2);
    EXPECT_EQ(On<Label>("Praise").Text, "Field 2 Done!");
    // The bonus starts at 30 seconds and grows by 2 with each field: 30 + 2 * (2 - 1) = 32.
    EXPECT_EQ(On<Label>("Bonus").Text, "+32  Seconds Added");
    EXPECT_FLOAT_EQ(game.GlobalScore(), 0) << "the field keeps no score";
}

// On two cells of two colours half the scrambles leave the field finished: the set-up scrambles again until it is not.
TEST_F(ColourCourt, AFieldNeverStartsFinished) {
    // If half the scrambles end finished, a set-up that scrambled only once would get through 24
    // rounds about once in 16.8 million runs.
    for (int round = 0; round < 24; ++round) {
        LoadColourCourt(Easy, kTwoMissions, kDifficulties,
                        "{Dimensions: {Dimensions: [2, 1]}, UsePlaceItemsLogic: false, CellPositions: [[0, 0, 0], "
                        "[3, 0, 0]]}");
        // The fixture's `Cell`, `Colours` and `Paint` reckon with 3 x 3 cells, so this court of 2
        // x 1 is read through the grid itself, by column and then row.
        const FieldGrid& field = Field().GetField();
        ASSERT_EQ(field.size(), 2u);
        EXPECT_NE(field[0][0]->currentColor, field[1][0]->currentColor) << round;
    }
}

TEST_F(ColourCourt, AFieldWhoseLastChangeEndsAfterTheClockIsNotCounted) {
    LoadColourCourt(Easy);
    BertGame& game = Field();
    Paint({0, 0, 0, 0, 1, 0, 0, 0, 0});
    Land(4);
    ASSERT_TRUE(Cell(4).switching);
    // The clock ends while the clip that would finish the field is still running. The clip plays
    // to its end all the same, but brings no level, text or event.
    game.TimesUp();
    Settle();
    EXPECT_FALSE(Cell(4).switching);
    EXPECT_EQ(game.Timing.ZoneCount, 0);
    EXPECT_EQ(On<Label>("Praise").Text, "");
    EXPECT_EQ(On<Label>("Bonus").Text, "");
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::ClearBoard), 0);
}

TEST_F(ColourCourt, TheEndMessageSaysWhoWonTheDuelAndPraisesOnlyAFieldDone) {
    struct Case {
        const char* what;
        GameDifficulty difficulty;
        std::vector<int> painted;  ///< by cell: 0 nobody, 1 the player, 2 the rivals
        int levels;                ///< fields done first
        int lastPaint;             ///< a cell the player paints as the clock runs out, -1 for none
        const char* message;
    };
    // The duel is decided by the number of cells. In the fourth row two cells each would be a
    // draw, and the dab on cell 8 makes it 3 to 2. In the field only a level done counts, whatever
    // the colours at the end.
    const Case cases[] = {
        {"the player leads", Hard, {1, 1, 1, 2, 2, 0, 0, 0, 0}, 0, -1, "You win!"},
        {"the rivals lead", Hard, {1, 2, 2, 2, 2, 0, 0, 0, 0}, 0, -1, "The rivals win!"},
        {"level", Hard, {1, 1, 2, 2, 0, 0, 0, 0, 0}, 0, -1, "A draw!"},
        {"the last dab counts", Hard, {1, 1, 2, 2, 0, 0, 0, 0, 0}, 0, 8, "You win!"},
        {"no field done", Easy, {}, 0, -1, "Keep on hopping!"},
        {"a field done", Easy, {}, 1, -1, "Well painted!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadColourCourt(c.difficulty);
        for (int cell = 0; cell < static_cast<int>(c.painted.size()); ++cell) {
            // The second argument names the painter: true for the player, false for the rivals.
            // Cells marked 0 are left as the duel starts them, owned by nobody.
            if (c.painted[cell] != 0) Field().ChangeColor(cell, c.painted[cell] == 1);
        }
        for (int level = 0; level < c.levels; ++level) {
            Paint({0, 0, 0, 0, 1, 0, 0, 0, 0});
            // This paints once only: a second landing on cell 4 in a row would be a bounce, so a
            // row with more than one level would need another cell in between.
            Land(4);
            Settle();
        }
        Settle();
        ASSERT_EQ(Field().Timing.ZoneCount, c.levels);
        // No frame runs between this and `TimesUp`, so the new colour has not shown yet when the
        // clock stops, and the message must count it none the less.
        if (c.lastPaint >= 0) Field().ChangeColor(c.lastPaint, true);
        Field().TimesUp();
        ASSERT_TRUE(RunUntil([] { return !On<Label>("Message").Text.empty(); }, 5));
        EXPECT_EQ(On<Label>("Message").Text, c.message);
    }
}

TEST_F(ColourCourt, APoundPaintsTheCellsRoundTheAvatarButNotItsOwn) {
    LoadColourCourt(Easy);
    struct Case {
        int centre;
        std::vector<int> changed;
    };
    // The middle, a corner and an edge show the reach being cut off at the court's border: round
    // cell 7, in the bottom row, only five neighbours exist. No centre follows itself, so no
    // landing is taken for a bounce.
    for (const Case& c : {Case{4, {0, 1, 2, 3, 5, 6, 7, 8}}, Case{0, {1, 3, 4}}, Case{7, {3, 4, 5, 6, 8}}}) {
        SCOPED_TRACE(c.centre);
        Paint({0, 0, 0, 0, 0, 0, 0, 0, 0});
        // One neighbour of the centre starts in the other colour. It steps from 1 to 0 while the
        // rest step from 0 to 1, and the field is of one colour neither before nor after the
        // pound.
        Cell(c.centre == 4 ? 0 : 4).SetCurrentColor(1);
        const std::vector<int> before = Colours();
        // The push only arms the pound, here with a reach of one cell, diagonals included. The
        // next landing carries it out and clears `pounding`.
        Field().GroundPoundPush(1);
        Land(c.centre);
        Settle();
        std::vector<int> changed;
        for (int i = 0; i < 9; ++i) {
            if (Colours()[i] != before[i]) changed.push_back(i);
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_FALSE(Field().pounding);
    }
}

TEST_F(ColourCourt, MissionsAreDrawnWithoutRepeatUntilAllArePlayedAndTheirPatternIsShown) {
    LoadColourCourt(Medium);
    BertGame& game = Field();
    EXPECT_EQ(game.currentGameType, BertGameType::Mission);
    EXPECT_TRUE(Named("Pattern").IsActive());
    ASSERT_EQ(game.missionDisplay.size(), 3u);
    EXPECT_EQ(game.missions.size(), 1u) << "one of two drawn";
    EXPECT_FALSE(Named("Square").IsActive());
    // The squares are laid out from the template's size of 40 x 30 and offset of (10, -10): column
    // 2 adds 2 * 40 to x, and row 1 takes 30 from y.
    EXPECT_THAT(Named("Square2_1").Get<UiRect>()->Offset, IsNear(Vec2(10 + 80, -10 - 30)));
    const MissionText::Pattern first = game.currentMission;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // A pattern holds indices into `fieldColors`, not colours.
            EXPECT_EQ(game.missionDisplay[column][row]->Tint, game.fieldColors[first[column][row]]);
        }
    }

    std::vector<MissionText::Pattern> played{first};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // A reference, so it shows the next pattern as soon as this one is done; the colours to
        // paint are therefore worked out before the landing.
        const MissionText::Pattern& goal = game.currentMission;
        std::vector<int> colours(9);
        for (int i = 0; i < 9; ++i) colours[i] = goal[i % 3][i / 3];
        // Alternates between cells 4 and 0, so that each landing is on a new cell and paints.
        const int last = level % 2 == 1 ? 4 : 0;
        // Adding 2 modulo 3 is one step back: a goal of 0 gives 2, which the landing steps on to
        // 0.
        colours[last] = (goal[last % 3][last / 3] + 2) % 3;  // one step short of the goal
        Paint(colours);
        Land(last);
        Settle();
        EXPECT_EQ(game.Timing.ZoneCount, level);
        EXPECT_EQ(On<Label>("Praise").Text, fmt::format("Mission {} Done!", level));
        EXPECT_EQ(On<Label>("Bonus").Text, fmt::format("+{}  Seconds Added", 60 + 2 * (level - 1)));
        played.push_back(game.currentMission);
    }
    EXPECT_NE(played[0], played[1]) << "both are played before either comes again";
    // Two missions are read and one is drawn at the start, leaving 1. The first level leaves 0,
    // the second reads both again and leaves 1, and the third leaves 0.
    EXPECT_EQ(game.missions.size(), 0u) << "the text read again after the second, and one drawn";
}

TEST_F(ColourCourt, MissionsThatDoNotFitTheCourtAreLeftOutAndAlwaysTheOneLeftIsPlayed) {
    // The first four missions each break one rule: a row too short, a row missing, a 7 where there
    // are three colours, and a letter. Only the fifth can be drawn, so the outcome does not hang
    // on chance.
    LoadColourCourt(Medium,
                    "<Mission>0,1\n0,1\n0,1\n</Mission><Mission>0,1,2\n0,1,2</Mission><Mission>0,1,7\n0,1,2\n"
                    "0,1,2\n</Mission><Mission>2,x,2\n0,1,2\n0,1,2\n</Mission><Mission>1,1,1,9\n2,2,2\n0,0,0,5\n1,1"
                    "</Mission>");
    EXPECT_EQ(Field().currentGameType, BertGameType::Mission);
    // Written by column: every row of the text has one colour, so each column reads 1, 2, 0. The
    // 9, the 5 and the fourth row are dropped.
    EXPECT_EQ(Field().currentMission, (MissionText::Pattern{{1, 2, 0}, {1, 2, 0}, {1, 2, 0}}))
        << "what lies past the court's cells and rows is ignored";
    // The reports count missions from 1, but columns and rows from 0.
    for (const char* fault :
         {"Mission 1 of the text has 2 cells in row 0", "Mission 2 of the text has 2 rows",
          "Mission 3 of the text has '7' at column 2, row 0", "Mission 4 of the text has 'x' at column 1, row 0"}) {
        EXPECT_THAT(log.Text(), testing::HasSubstr(fault));
    }
}

// A text without a mission, or a field of one colour, would have the set-up draw or scramble for ever.
TEST_F(ColourCourt, ATextWithoutAMissionOrAFieldOfOneColourIsReportedAndTheGamePlaysOn) {
    struct Case {
        GameDifficulty difficulty;
        const char* missions;
        const char* difficulties;
        const char* report;
        BertGameType played;
    };
    const Case cases[] = {
        {Medium, "no missions\nhere", kDifficulties, "holds no mission for this court", BertGameType::Field},
        {Medium, "<Mission>0,1\n</Mission>", kDifficulties, "holds no mission for this court", BertGameType::Field},
        {Easy, kTwoMissions, "[{difficulty: Easy, gameType: Field, fieldColors: [coral]}]", "has 1 colours",
         BertGameType::Field},
        {Medium, kTwoMissions, "[{difficulty: Medium, gameType: Mission, fieldColors: [coral]}]", "has 1 colours",
         BertGameType::Field},
        {Easy, kTwoMissions, "[{difficulty: Easy, gameType: Field, fieldColors: []}]", "has 0 colours",
         BertGameType::Field},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Cleared before loading, because the report is made during the set-up and the text of an
        // earlier case could otherwise satisfy the check.
        log.Clear();
        LoadColourCourt(c.difficulty, c.missions, c.difficulties);
        EXPECT_THAT(log.Text(), testing::HasSubstr(c.report));
        EXPECT_EQ(Field().currentGameType, c.played);
        // Landings on two different cells make the game paint even with one colour or none, and it
        // must still be in play afterwards.
        Land(4);
        Settle();
        Land(5);
        Settle();
        EXPECT_EQ(Field().GameState, MiniGame::eGameStates::Play);
    }
}

TEST_F(ColourCourt, VersusPaintsInThePaintersColourAndTakesBackACellRepaintedUnderTheAvatar) {
    LoadColourCourt(Hard);
    BertGame& game = Field();
    EXPECT_EQ(game.currentGameType, BertGameType::Versus);
    EXPECT_TRUE(Named("Opponent").IsActive());
    EXPECT_FALSE(Named("Pattern").IsActive());
    EXPECT_EQ(Colours(), std::vector<int>(9, 0));

    Land(4);
    Settle();
    EXPECT_EQ(Cell(4).currentColor, 1);
    EXPECT_EQ(Interest(4), 1 + 1);
    game.ChangeColor(0, false);
    game.ChangeColor(1, false);
    // Repaints the very cell the avatar last landed on. With cells 0 and 1 that makes three for
    // the opponent and six for nobody; the score is ordered nobody, player, opponent.
    game.ChangeColor(4, false);
    Settle();
    EXPECT_EQ(Interest(4), 2 + 1);
    EXPECT_EQ(game.GetScore(), (std::array<int, 3>{6, 0, 3}));

    // The same cell twice running, which paints nothing in the field, does paint here because the
    // cell has changed hands since.
    Land(4);
    Settle();
    EXPECT_EQ(Cell(4).currentColor, 1) << "taken back while bouncing on it";
    game.ChangeColor(4, true);
    EXPECT_FALSE(Cell(4).switching) << "a cell the painter owns does not change";

    game.GroundPoundPush(1);
    // The pound round cell 3 reaches 0, 1, 4, 6 and 7. Cells 0 and 1 come over from the opponent,
    // 6 and 7 from nobody, 4 was the player's already, and 3 itself stays unpainted, which gives 5
    // to the player and 4 to nobody.
    Land(3);
    Settle();
    EXPECT_EQ(Colours(), (std::vector<int>{1, 1, 0, 0, 1, 0, 1, 1, 0})) << "the opponent's cells taken over";
    EXPECT_EQ(game.GetScore(), (std::array<int, 3>{4, 5, 0}));
    EXPECT_EQ(game.Timing.ZoneCount, 0) << "a duel has no levels";
}

}  // namespace
}  // namespace hoplark
