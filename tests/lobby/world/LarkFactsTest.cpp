/*
 * Drives a facts board through its animator's Near flag and reads the label back to check which
 * line of the text is showing. LoadBoard supplies the text and loads the scene, Visit raises and
 * drops Near, and Shown reads the result. The stored index survives a reload, so the test of
 * resuming sets it before LoadBoard.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/text/WorldText.h"
#include "lobby/LobbyTest.h"
#include "lobby/world/LarkFacts.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// A board whose "Near" the test sets, as the trigger around it does when the player walks up and away.
class FactBoard : public LobbyTest {
protected:
    void LoadBoard(const std::string& facts) {
        content.Provide("text/TestFacts.txt", facts);
        Load(R"yaml(
- name: Board
  Animator: {Controller: {bools: {Near: false}, states: {Idle: }}}
  LarkFacts: {larkfacts: TestFacts}
  children:
    - {name: Title, children: [{name: Text, WorldText: {Text: FACTS}}]}
    - {name: MessageLine, children: [{name: Text, WorldText: {Text: "none yet", RichText: false}}]}
)yaml");
        RunFrames();
    }
    // Goes through MessageLine because the title's label is also a node named Text.
    static std::string Shown() { return Named("MessageLine").Child(0)->Get<WorldText>()->Text; }
    // The frames between the two changes let the board see Near raised; the fact changes only once
    // it drops again.
    void Visit() {
        On<Animator>("Board").SetBool("Near", true);
        RunFrames(3);
        On<Animator>("Board").SetBool("Near", false);
        RunFrames();
    }
};

TEST_F(FactBoard, EachDepartureShowsTheNextFactSkippingEmptyLinesAndRoundAgain) {
    LoadBoard("Larks sing.\n\nNets catch.\n  \nFoam is soft.\n");
    EXPECT_EQ(Shown(), "Larks sing.");
    On<Animator>("Board").SetBool("Near", true);
    RunFrames(30);
    EXPECT_EQ(Shown(), "Larks sing.") << "never while the player stands by";
    On<Animator>("Board").SetBool("Near", false);
    RunFrames();
    EXPECT_EQ(Shown(), "Nets catch.");
    Visit();
    EXPECT_EQ(Shown(), "Foam is soft.");
    Visit();
    EXPECT_EQ(Shown(), "Larks sing.") << "after the trailing empty line, the first again";
    EXPECT_EQ(StoredSettings::Current().GetInt(LarkFacts::kStoredIndex), 0);
}

TEST_F(FactBoard, ItGoesOnWhereTheLastRunStoppedEvenFromADamagedValue) {
    struct Case {
        int stored;
        const char* shown;
    };
    // The board opens on the fact after the stored one, wrapped to the three lines: 1 gives index
    // 2, "C", and 2 wraps to 0, "A". Negative values wrap upwards: -7 + 1 = -6, a multiple of 3,
    // so "A". The smallest int is written as a subtraction because 2147483648 does not fit an int.
    for (const Case& test : {Case{1, "C"}, Case{2, "A"}, Case{-7, "A"}, Case{-2147483647 - 1, "C"}}) {
        SCOPED_TRACE(test.stored);
        StoredSettings::Current().SetInt(LarkFacts::kStoredIndex, test.stored);
        LoadBoard("A\nB\nC");
        EXPECT_EQ(Shown(), test.shown);
    }
}

TEST_F(FactBoard, ATextWithoutAFactLeavesTheLabelAndTheGameGoesOn) {
    // With only blank lines the search for a next fact has to end without one, both on loading and
    // on a departure.
    LoadBoard("\n \n\n");
    EXPECT_EQ(Shown(), "none yet");
    Visit();
    EXPECT_EQ(Shown(), "none yet");
}

}  // namespace
}  // namespace hoplark
