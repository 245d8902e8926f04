/*
 * Checks how coins just picked up are matched against the bonus sequences. The tests build the
 * sequences and a history by hand and pass both to `MatchPickups`, which returns the sequences
 * completed, takes the used coins out of the history and moves a build-up's `_counter` on.
 * Sequences and history are held most recent first, while the tables here are written in playing
 * order, so the two helpers below turn them round. The cases go from a single sequence, through
 * several sharing one history, to build-ups that keep their progress between calls.
 */
#include <gtest/gtest.h>

#include "games/coin/PickupSequence.h"

namespace hoplark {
namespace {

// Single letters keep the tables readable. P is in none of the sequences below, so it serves as a
// coin that can only get in the way.
constexpr Coin B = Coin::Bronze, S = Coin::Silver, G = Coin::Gold, D = Coin::Diamond, P = Coin::Pen;

/// A sequence as the scene writes it, turned round as the game does on creation.
cPickupSequence Sequence(eType type, std::vector<Coin> authored, float bonus = 100) {
    cPickupSequence sequence;
    sequence.Type = type;
    // {B, S, G} is stored as G, S, B, which puts the coin to be picked up last at index 0, level
    // with the front of the history.
    sequence.PickupsList = std::vector<Coin>(authored.rbegin(), authored.rend());
    sequence.Bonus = bonus;
    return sequence;
}

/// The history, most recent first, after the pickups in the order they were made.
std::vector<Coin> Picked(std::vector<Coin> inOrder) {
    return std::vector<Coin>(inOrder.rbegin(), inOrder.rend());
}

struct Case {
    const char* what;
    eType type;
    std::vector<Coin> sequence;  // as authored
    std::vector<Coin> picked;    // in the order picked up
    bool matches;
    // What the history must hold afterwards; after a failed match that is everything in `picked`.
    std::vector<Coin> left;  // in the order picked up
};

TEST(PickupSequences, MatchStrictlyOrAnywhereInTheHistory) {
    // In the spread-out case {B, B} meets B, P, B, S, B: the two latest bronzes go, and B, P, S
    // stay in their order. A strict sequence would accept neither the gaps nor a later coin such
    // as the pen in the third row.
    const Case cases[] = {
        {"the last three in order", eType::StrictSequence, {B, S, G}, {P, B, S, G}, true, {P}},
        {"another order", eType::StrictSequence, {B, S, G}, {G, S, B}, false, {G, S, B}},
        {"not the last three", eType::StrictSequence, {B, S, G}, {B, S, G, P}, false, {B, S, G, P}},
        {"too short a history", eType::StrictSequence, {B, S, G}, {S, G}, false, {S, G}},
        {"any order", eType::EntireHistory, {B, S, G}, {G, S, B}, true, {}},
        {"spread out, the latest of each taken", eType::EntireHistory, {B, B}, {B, P, B, S, B}, true, {B, P, S}},
        {"one kind missing", eType::EntireHistory, {B, S, D}, {B, S, G, G}, false, {B, S, G, G}},
    };
    for (const Case& test : cases) {
        // Built afresh for each case, so no counter or leftover coin reaches the next one.
        std::vector<cPickupSequence> sequences{Sequence(test.type, test.sequence)};
        std::vector<Coin> history = Picked(test.picked);
        const std::vector<SequenceMatch> matches = MatchPickups(history, sequences);
        EXPECT_EQ(matches.size(), test.matches ? 1u : 0u) << test.what;
        EXPECT_EQ(history, Picked(test.left)) << test.what;
    }
}

TEST(PickupSequences, OnePickupCompletesSeveralAndEachSeesWhatTheOneBeforeLeft) {
    // The order of this list decides who gets the coins. From B, S, B, S, G the first sequence
    // takes the final S, G and leaves B, S, B; the second takes both bronzes and leaves S; the
    // third needs two silvers and fails.
    std::vector<cPickupSequence> sequences{Sequence(eType::StrictSequence, {S, G}),
                                           Sequence(eType::EntireHistory, {B, B}),
                                           Sequence(eType::EntireHistory, {S, S})};
    std::vector<Coin> history = Picked({B, S, B, S, G});
    const std::vector<SequenceMatch> matches = MatchPickups(history, sequences);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].sequence, 0);
    EXPECT_EQ(matches[1].sequence, 1);
    EXPECT_EQ(history, Picked({S})) << "the last silver went to the first sequence, so the third finds one only";
}

TEST(PickupSequences, ABuildUpPaysStepByStepAndStartsOver) {
    // Steps count from the end of the list as written: gold first, then silver, then bronze.
    cPickupSequence buildUp = Sequence(eType::BuildUp, {B, S, G}, 50);
    // Two items follow the sequence's own reward, so there are three steps for the three kinds:
    // step 0 pays the 50 given above, step 1 pays 200 and step 2 pays 400.
    buildUp.BuildUpItems = {{.Multiplier = 2, .MultiplierTime = 4, .Bonus = 200},
                            {.Multiplier = 3, .MultiplierTime = 6, .Bonus = 400}};
    buildUp._counter = 0;
    // True means the counter and the items already fit the list and nothing had to be brought into
    // range.
    ASSERT_TRUE(buildUp.ClampBuildUp());
    std::vector<cPickupSequence> sequences{buildUp};

    struct Step {
        Coin picked;
        int step;  // -1: no step
        bool finished;
        float bonus;
    };
    // The second gold earns nothing because the counter already waits for silver, yet it stays in
    // the history. After bronze finishes the run, the last gold pays as step 0 again.
    const Step steps[] = {{P, -1, false, 0},  {G, 0, false, 50}, {G, -1, false, 0},
                          {S, 1, false, 200}, {B, 2, true, 400}, {G, 0, false, 50}};
    // Kept across the whole loop, as is `sequences`, since progress lies in the counter and not in
    // the history alone.
    std::vector<Coin> history;
    for (const Step& step : steps) {
        history.insert(history.begin(), step.picked);
        const std::vector<SequenceMatch> matches = MatchPickups(history, sequences);
        if (step.step < 0) {
            EXPECT_TRUE(matches.empty()) << "at step " << sequences[0]._counter;
            continue;
        }
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0].buildUpStep, step.step);
        EXPECT_EQ(matches[0].buildUpFinished, step.finished);
        // The reward is looked up by the step in the match, because `_counter` has already moved
        // on by now, or gone back to 0 after the last step.
        EXPECT_EQ(sequences[0].Reward(matches[0].buildUpStep).Bonus, step.bonus);
    }
    EXPECT_EQ(sequences[0]._counter, 1);
    EXPECT_EQ(history, Picked({P, G})) << "each step takes one coin of its kind";
}

TEST(PickupSequences, ABuildUpThatCouldNeverFinishIsBroughtIntoRange) {
    cPickupSequence tooFewKinds = Sequence(eType::BuildUp, {B, S});
    // Two further items make three steps, but the list has only two kinds, so the third step would
    // have no coin to wait for.
    tooFewKinds.BuildUpItems.resize(2);
    tooFewKinds._counter = 3;
    EXPECT_FALSE(tooFewKinds.ClampBuildUp());
    // The counter comes down from 3 to 1, the last index of a list of two.
    EXPECT_EQ(tooFewKinds._counter, 1);

    std::vector<cPickupSequence> sequences{tooFewKinds};
    // The stored list is S, B, so index 1 waits for bronze and this one coin completes the step.
    std::vector<Coin> history{B};
    EXPECT_EQ(MatchPickups(history, sequences).size(), 1u) << "the clamped step is a kind of the list";
}

}  // namespace
}  // namespace hoplark
