/*
 * Plays the lobby's collecting missions from start to finish: pieces of litter that fill a can and
 * letters that spell a word, both paid in LarkBucks. Visit loads the scene afresh and waits for
 * the quests and the manager, after which tests pick things up and compare counts and balance.
 * Progress and pay are kept in the profile, which outlasts a visit, so several tests visit again
 * to see what was remembered, what is laid next and that nothing is paid twice.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "lobby/LobbyTypes.h"
#include "lobby/collectibles/Collectible.h"
#include "lobby/collectibles/CollectibleManager.h"
#include "progression/QuestTest.h"
#include "progression/missions/MissionSteps.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

/// The missions in a lobby of their own, beside the profile, gift and quest clients and the real backend with the
/// game's tuning: 8 pieces to a can, 12 spots for them, and the word's letters with an X among them; the can on the
/// screen shows and hides by its bool "Hide".
class Missions : public QuestTest {
protected:
    // The litter's ObjectCollection starts empty and is filled from the inactive Piece, whereas
    // the letters lie ready in theirs and are shown or left hidden. Both have more spots than
    // things to lay: 12 for 8 pieces and 10 for 8 letters.
    static constexpr const char* kMissions = R"(
- name: CanDisplay
  children: [{name: Can, Animator: {Controller: test/Can}, children: [{name: Fill, UiRect: {Size: [100, 200]}}]}]
- name: Missions
  CollectibleManager: {Litter: ./Piece, LitterGraphic: /CanDisplay}
  children:
    - {name: Piece, active: false, Collectible: {}}
    - name: Litter
      CollectibleSpawner: {}
      children:
        - {name: ObjectCollection}
        - {name: LocationCollection, children: [{repeat: 12, name: Spot$i, at: [$i, 0, 0]}]}
    - name: Letters
      CollectibleSpawner: {}
      children:
        - name: ObjectCollection
          children: [{repeat: {each: [H, O, P, L, A, R, K, X]}, name: $item, Collectible: {Type: HoplarkLetter}, MeshRenderer: {Model: letters/$item}}]
        - {name: LocationCollection, children: [{repeat: 10, name: Spot$i, at: [$i, 3, 0]}]}
)";

    Missions() {
        // The component names in the scene text are looked up in the registry, so the types are
        // registered before a test loads anything.
        RegisterLobbyTypes(TypeRegistry::Current());
        // Each letter's MeshRenderer names a model, so a small box is provided for every one, the
        // X included.
        for (const char* letter : {"H", "O", "P", "L", "A", "R", "K", "X"})
            content.Provide(fmt::format("models/letters/{}.yaml", letter), "shapes: [{box: 0.5}]");
        // Hide starts out true, so a can that reads false later has been brought out by a pick-up.
        content.Provide(
            "animations/test/Can.yaml",
            "bools: {Hide: true}\ntriggers: [CollectItem, CollectLarkbuck]\nstates: {Shown: {clip: {length: 1}}}");
    }

    /// A visit to the lobby: the clients start, then the missions lay out what is still to find.
    /// `more` is laid beside the missions, as a season.
    void Visit(const std::string& more = "") {
        // Ends the visit before, if there was one; a show still running is cut off here. `more` is
        // appended at the top level of the scene, so its items must start without indentation.
        Stop();
        Load(fmt::format("{}{}{}", kQuestScene, kMissions, more));
        Client().NoAuth();
        RunFrames();
        Rest();
        // The manager is asked only after the quests are ready, and one more frame runs before
        // callers look at what was laid.
        ASSERT_TRUE(RunUntil([] { return Quests().IsReady() && Manager().IsReady(); }));
        RunFrames();
    }
    // Dereferences the instance directly, so it may be used only after a Visit has loaded a
    // manager.
    static CollectibleManager& Manager() { return *CollectibleManager::Instance(); }
    static MissionTuning Tuning() { return *MissionSteps::Tuning(Client()); }
    // Returns the pick-ups still showing, as a list of their own, so callers can collect them in a
    // loop while their active state changes.
    static std::vector<Ref<Node>> Lying(const char* spawner) {
        std::vector<Ref<Node>> shown;
        for (const Ref<Node>& pickUp : Named(spawner).At("ObjectCollection")->Children()) {
            if (pickUp->IsActive()) shown.push_back(pickUp);
        }
        return shown;
    }
    // Reads the letters in the order of the child nodes, not of their spots, so the result can be
    // compared with a fixed string.
    static std::string Found(const char* spawner) {
        std::string letters;
        for (const Ref<Node>& letter : Lying(spawner)) letters += letter->Get<Collectible>()->Letter();
        return letters;
    }
    // Changes the profile's variable and not the running manager, so tests follow it with a Visit
    // that reads the value.
    static void Write(const char* name, const std::string& value) {
        Client().WriteVariable(*Client().AccessVariable(name, "0"), value);
    }
    // Moves the platform's clock in one jump, for delays too long to be stepped through frame by
    // frame.
    void Later(std::chrono::milliseconds time) {
        platform.clock.Advance(time);
        RunFrames();
    }
};

TEST_F(Missions, TheLastPieceFillsTheCanWhichPaysOnceAtTheEndOfItsShowAndTakesNoMore) {
    Visit();
    const MissionTuning tuning = Tuning();
    std::vector<Ref<Node>> lying = Lying("Litter");
    ASSERT_EQ(lying.size(), size_t(tuning.litterSpawnNb)) << "a fresh profile gets a whole batch";
    const int start = Block().LarkBucks;

    for (const Ref<Node>& piece : lying) piece->Get<Collectible>()->Collect();
    EXPECT_EQ(Manager().LitterCount(), tuning.litterSpawnNb);
    EXPECT_EQ(Block().LarkBucks, start) << "not before the show";
    // The can is full but its show has not ended. A further piece must be refused here, or the
    // count would pass the batch size.
    EXPECT_FALSE(Manager().LitterCollect(1, "LitterCollect")) << "a can is never filled past full";
    EXPECT_THAT(log.Text(), HasSubstr("Litter collection already completed"));
    EXPECT_EQ(Manager().LitterCount(), tuning.litterSpawnNb);

    RunSeconds(0.2f);
    // The end of the show empties the can and pays for it, so the count is back at 0 when the
    // balance has grown.
    EXPECT_EQ(Manager().LitterCount(), 0);
    EXPECT_EQ(Block().LarkBucks, start + tuning.litterRewardFull.larkBucks);

    // The next batch waits for its delay.
    Visit();
    // Coming back does not shorten the delay: nothing is laid, and a collect called directly is
    // refused too, for a different reason than before.
    EXPECT_TRUE(Lying("Litter").empty());
    EXPECT_FALSE(Manager().LitterCollect(1, "LitterCollect"));
    EXPECT_THAT(log.Text(), HasSubstr("Spawn delay is in effect"));
    Later(std::chrono::milliseconds(tuning.litterSpawnDelay));
    Visit();
    EXPECT_EQ(Lying("Litter").size(), size_t(tuning.litterSpawnNb));
    // Laying the new batch must not pay for the old one again.
    EXPECT_EQ(Block().LarkBucks, start + tuning.litterRewardFull.larkBucks);
}

TEST_F(Missions, APartCanOrWordLaysOnlyWhatIsMissingAndAFullOneLeftBeforeItsShowPaysOnTheNextVisitOnce) {
    Visit();
    const MissionTuning tuning = Tuning();
    const int start = Block().LarkBucks;
    Write("LitterCollected", "5");
    // Bit n stands for letter n of HOPLARK, counted from the lowest. Bits 0, 1 and 4 are set,
    // which leaves bits 2, 3, 5 and 6: P, L, R and K.
    Write("LettersCollected", std::to_string(0b0010011));  // H, O and A
    Visit();
    EXPECT_EQ(Lying("Litter").size(), size_t(tuning.litterSpawnNb - 5));
    EXPECT_EQ(Found("Letters"), "PLRK");

    // A full can and a full word, and the game left at once.
    Write("LitterCollected", std::to_string(tuning.litterSpawnNb - 1));
    Visit();
    Lying("Litter").front()->Get<Collectible>()->Collect();
    for (const Ref<Node>& letter : Lying("Letters")) letter->Get<Collectible>()->Collect();
    EXPECT_EQ(Manager().LettersFound(), MissionRules::kLettersMask);
    const int paid = tuning.litterRewardFull.larkBucks + tuning.lettersRewardComplete.larkBucks;
    // No frame has run since the last pick-up, so neither reward was paid by its show. This visit
    // finds both full, pays them and clears them.
    Visit();
    EXPECT_EQ(Manager().LitterCount(), 0);
    EXPECT_EQ(Manager().LettersFound(), 0);
    EXPECT_EQ(Block().LarkBucks, start + paid);
    Visit();
    EXPECT_EQ(Block().LarkBucks, start + paid) << "once";
}

TEST_F(Missions, TheWordPaysFiveSecondsAfterItsLastLetterAndOnlyItsOwnLettersCount) {
    Visit();
    const MissionTuning tuning = Tuning();
    const int start = Block().LarkBucks;
    EXPECT_EQ(Found("Letters"), "HOPLARK") << "the X is no letter of the word, and is not laid";
    // Letters outside the word are refused and must not set a bit, even when the manager is called
    // directly.
    EXPECT_FALSE(Manager().LetterCollect("X"));
    EXPECT_FALSE(Manager().LetterCollect(" "));
    EXPECT_EQ(Manager().LettersFound(), 0);

    EXPECT_TRUE(Manager().LettersToFind());
    // These are the seven letters of the word, so the last pick-up completes it and starts the
    // wait for the reward.
    for (const Ref<Node>& letter : Lying("Letters")) letter->Get<Collectible>()->Collect();
    EXPECT_FALSE(Manager().LetterCollect("K")) << "nothing more once the word is spelt";
    EXPECT_FALSE(Manager().LettersToFind());
    // Half a second short of the five; the second after it goes half a second past them.
    RunSeconds(4.5f);
    EXPECT_EQ(Block().LarkBucks, start);
    RunSeconds(1);
    EXPECT_EQ(Manager().LettersFound(), 0);
    EXPECT_EQ(Block().LarkBucks, start + tuning.lettersRewardComplete.larkBucks);
    Visit();
    EXPECT_TRUE(Lying("Letters").empty()) << "a day before the next batch";
    // Nothing is left to find in either case: once the word is spelt, and while the next batch is
    // awaited.
    EXPECT_FALSE(Manager().LettersToFind());
}

TEST_F(Missions, TheCanGoesAwayAfterAPickUpEvenWhenTheFirstPersonViewShowsTheLettersMeanwhile) {
    Visit();
    ASSERT_TRUE(Manager().LitterCollect(1, "LitterCollect"));
    Animator& can = *Named("Can").Get<Animator>();
    EXPECT_FALSE(can.GetBool("Hide"));
    // The letters appear 1 s after the piece, and the can is checked at 2.5 s. If the two shared
    // one timer, showing the letters would restart or replace the can's own.
    RunSeconds(1);
    Manager().ShowLetterProgress();
    RunSeconds(1.5f);
    EXPECT_TRUE(can.GetBool("Hide")) << "its own delay, not the letters', puts it away";
    Manager().HideLetters();
}

TEST_F(Missions, TheAvatarThatWalksIntoAPieceMakesItsPickUpMove) {
    Visit(R"(
- {name: Walker, template: figures/Figure, tag: Player, SphereCollider: {Radius: 0.4}}
)");
    const Ref<Node> piece = Lying("Litter").front();
    // The trigger is called by hand, so the walker need not really be moved into the piece.
    piece->Get<Collectible>()->OnTriggerEnter(*Named("Walker").Get<Collider>());
    RunSeconds(0.1f);
    EXPECT_FALSE(piece->IsActive());
    EXPECT_EQ(Manager().LitterCount(), 1);
    Animator& avatar = *Named("Holder").Get<Animator>();
    // The grab plays on layer 1 while layer 0 stays in Move, so the pick-up does not interrupt the
    // walk.
    EXPECT_TRUE(avatar.CurrentState(1).IsName("Grab")) << "over the walk, which goes on";
    EXPECT_TRUE(avatar.CurrentState(0).IsName("Move"));
}

TEST_F(Missions, ASeasonLaysItsOwnLitter) {
    // The season runs from the first of January to the last of December, so it applies whatever
    // the date. Its audioID tells its litter from the ordinary Piece, which sets none.
    Visit(R"(
- name: Seasons
  SeasonalLobby:
    seasons: [{name: AllYear, startDay: 1, startMonth: 1, endDay: 31, endMonth: 12, collectibleLitter: ./Candy}]
  children:
    - {name: Candy, active: false, Collectible: {audioID: CandyCollect}}
)");
    const std::vector<Ref<Node>> lying = Lying("Litter");
    // The season changes what is laid but not how much: the batch has its usual size.
    ASSERT_EQ(lying.size(), size_t(Tuning().litterSpawnNb));
    for (const Ref<Node>& piece : lying) EXPECT_EQ(piece->Get<Collectible>()->audioID, "CandyCollect");
}

}  // namespace
}  // namespace hoplark
