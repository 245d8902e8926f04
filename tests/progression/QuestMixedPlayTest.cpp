/*
 * Drives the game and a backend through 1000 randomly chosen actions per seed and compares the two
 * sides at each return from offline and at the end. The test body rolls an action, the fixture's
 * helpers pick something the current state offers, and frames run after each action so that
 * pending work can proceed. Going offline stops the backend alone, and what the player does
 * meanwhile must reach it later. Tallies kept along the way show at the end that the random path
 * did reach the rarer actions.
 */
#include <random>

#include "progression/QuestTest.h"
#include "progression/missions/MissionSteps.h"

namespace hoplark {
namespace {

/// A player who, a thousand times over, plays, starts, redeems and drops quests and redeems achievements at random,
/// stamps the card, empties cash machines, picks up litter and finds letters in the lobby, going offline and restarting
/// now and then, over days. Whenever the game is back online and has caught up, the backend must hold
/// exactly its block and its quests.
class QuestMixedPlay : public QuestTest, public testing::WithParamInterface<uint32_t> {
protected:
    // Needs at least one item: for an empty container size() - 1 wraps round to the largest
    // size_t. The item is returned as a copy, so a picked id or entry outlives a call that changes
    // the container it came from.
    template <class Container>
    auto Pick(const Container& items) {
        auto item = items.begin();
        std::advance(item, std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng));
        return *item;
    }
    int Roll(int from, int to) { return std::uniform_int_distribution(from, to)(rng); }

    Event RandomEvent() {
        const auto game = static_cast<GameType>(Roll(0, kGameTypes - 1));
        const auto difficulty = static_cast<GameDifficulty>(Roll(0, kGameDifficulties - 1));
        const auto ranking = static_cast<GameRanking>(Roll(0, kGameRankings - 1));
        const int jumps = Roll(0, 150), coin = Roll(0, 12), coins = Roll(0, 8), trick = Roll(0, 7), dunk = Roll(0, 3);
        const int lobby = Roll(0, 3);
        // The dice are rolled beforehand and captured by value, so the event yields the same
        // progress however often it is called. With 7 coins it adds 7 to the coin group, 7 / 2 = 3
        // tricks and 7 / 3 = 2 dunks.
        return [=](const QuestConfig& config) {
            QuestProgress progress;
            progress.Add(config.GetGameCounter(game, difficulty, ranking), 1);
            progress.Add(config.GameJumpCounters[static_cast<int>(game)], jumps);
            progress.Add(config.CoinCounters[coin], coins);
            progress.Add(config.FlippyTrickCounters[trick], coins / 2);
            progress.Add(config.BasketDunkCounters[dunk], coins / 3);
            if (lobby == 0) progress.Add(config.TrashCounter, 2);
            if (lobby == 1) progress.Add(config.LevelsGainedCounter, 1);
            return progress;
        };
    }

    void Redeemable() {
        std::vector<int> serials;
        // Takes in achievements that are not completed or are already redeemed, so Redeem is also
        // called for those.
        for (const auto& [serial, achievement] : Achievements().Achievements()) serials.push_back(serial);
        if (!serials.empty()) Achievements().Redeem(Pick(serials));
    }

    static MissionTuning Missions() { return MissionSteps::Tuning(Client()).value_or(MissionTuning{}); }
    static std::shared_ptr<ProfileVariable> Variable(std::string_view name) {
        return Client().AccessVariable(std::string(name), "0");
    }
    static int64_t Now() { return Clock::Current().UnixMs(); }

    /// A step of a lobby mission as the lobby takes it.
    static void Step(std::string_view name, const std::string& after, int64_t timestamp) {
        MissionSteps::Write(Client(), *GiftClient::Instance(), Quests(), *Variable(name), after,
                            static_cast<uint64_t>(timestamp));
    }

    /// The card's day rule: a stamp on a card started today or on yesterday's; else the card starts again first.
    void StampCard(const MissionTuning& tuning) {
        const auto counter = Variable(MissionRules::kStampCounter);
        const int offset = Clock::Current().Local().utcOffset;
        const int64_t now = Now(), today = MissionRules::LocalDay(now, offset);
        const int64_t last = MissionRules::LocalDay(static_cast<int64_t>(counter->timestamp()), offset);
        int64_t at = now;
        if (last == today && counter->asInt() > 0) return;
        // With a stampNb of 7, say, a card last stamped yesterday goes on from 3 to 4, but at 7 it
        // restarts and ends at 1. A card two days old restarts whatever its count.
        if (last < today - 1 || (last == today - 1 && counter->asInt() >= tuning.stampNb)) {
            // The restart takes the present millisecond and the stamp after it the next one, so
            // the two writes carry different, rising timestamps.
            Step(MissionRules::kStampCounter, "0", at++);
        }
        Step(MissionRules::kStampCounter, std::to_string(counter->asInt() + 1), at);
        ++stamps;
    }

    /// One of the lobby's missions: what the lobby would let the player do next, if anything.
    void Mission() {
        const MissionTuning tuning = Missions();
        ASSERT_GT(tuning.stampNb, 0) << "the game has no tuning of the missions";
        // A count already under way has no wait; from 0, the delay since the last write must have
        // passed. The subtraction is signed, so a timestamp ahead of the clock gives a negative
        // age and not a huge one.
        const auto due = [&](const ProfileVariable& variable, uint64_t delay) {
            return variable.asInt() != 0 || Now() - static_cast<int64_t>(variable.timestamp()) >= int64_t(delay);
        };
        switch (Roll(0, 3)) {
            case 0: StampCard(tuning); break;
            case 1:
                // Each game played allows one collection: with 5 games and 4 taken a fifth goes
                // through, and the next needs another game.
                if (const int taken = Variable(MissionRules::kAtmCollected)->asInt();
                    taken < Lifetime(QuestCounter::PlayedGame)) {
                    Step(MissionRules::kAtmCollected, std::to_string(taken + 1), Now());
                }
                break;
            case 2: {
                const auto litter = Variable(MissionRules::kLitterCollected);
                // A full can is emptied when its show ends, or on the next visit.
                if (litter->asInt() >= tuning.litterSpawnNb) {
                    Step(MissionRules::kLitterCollected, "0", Now());
                } else if (due(*litter, tuning.litterSpawnDelay)) {
                    Step(MissionRules::kLitterCollected, std::to_string(litter->asInt() + 1), Now());
                    // The variable is read again after Step, so this counts the piece that fills
                    // the can.
                    full += litter->asInt() == tuning.litterSpawnNb;
                }
                break;
            }
            default: {
                const auto letters = Variable(MissionRules::kLettersCollected);
                const int found = letters->asInt();
                if (found == MissionRules::kLettersMask) {
                    Step(MissionRules::kLettersCollected, "0", Now());
                } else if (due(*letters, tuning.lettersSpawnDelay)) {
                    std::vector<int> missing;
                    for (int i = 0; i < 7; ++i) {
                        if ((found & (1 << i)) == 0) missing.push_back(i);
                    }
                    // A bit stands for a letter: found at 5 (letters 0 and 2) with letter 3 picked
                    // gives 5 | 8 = 13. The full mask was handled above, so there is a missing
                    // letter for Pick to take.
                    Step(MissionRules::kLettersCollected, std::to_string(found | (1 << Pick(missing))), Now());
                    words += letters->asInt() == MissionRules::kLettersMask;
                }
            }
        }
    }
    /// Both clocks, the game's and the backend's, as the hours go by between visits.
    void Later(int hours) {
        platform.clock.Advance(std::chrono::hours(hours));
        backend.clock.Advance(std::chrono::hours(hours));
    }

    void CatchUp(const std::string& when) {
        Settle();
        Fetch();
        EXPECT_EQ(backend.Block(ProfileId()), Block()) << when;
        EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests()) << when;
    }

    std::mt19937 rng{GetParam()};
    bool online = true;
    int stamps = 0, full = 0, words = 0;
};

TEST_P(QuestMixedPlay, TheBackendHoldsTheGamesBlockAndQuestsWheneverItHasCaughtUp) {
    Begin();
    Client().AccessVariable("PlayerName")->SetString("Ada");
    Fetch();
    int redeemed = 0, checks = 0;
    for (int step = 0; step < 1000; ++step) {
        // The bounds below are running totals, so a branch's width is its chance in percent: 40
        // for a game, 48 - 40 = 8 for starting a quest, 63 - 48 = 15 for redeeming one.
        const int action = Roll(0, 99);
        if (action < 40) {
            Play(RandomEvent());
        } else if (action < 48) {
            std::vector<std::string> offered;
            for (const auto& [id, info] : Quests().AvailableQuests()) {
                if (!Quests().ActiveQuests().contains(id)) offered.push_back(id);
            }
            if (!offered.empty()) Quests().ActivateQuest(Pick(offered));
        } else if (action < 63) {
            if (!Quests().QuestCompleted().empty()) redeemed += Quests().CompleteQuest(Pick(Quests().QuestCompleted()));
        } else if (action < 65) {
            if (!Quests().ActiveQuests().empty()) Quests().ExpireQuest(Pick(Quests().ActiveQuests()).first);
        } else if (action < 75) {
            Redeemable();
        } else if (action < 80) {
            Quests().FetchQuestStatus();
        } else if (action < 85) {
            online = !online;
            if (online) {
                backend.Start();
                CatchUp("back online at step " + std::to_string(step));
                ++checks;
            } else {
                backend.Stop();
            }
        } else if (action < 88) {
            Rest();
            Stop();
            Begin();
        } else if (action < 94) {
            Mission();
        } else if (action < 96) {
            Later(Roll(2, 20));
        } else {
            RunFrames(Roll(1, 5));
        }
        RunFrames();
    }
    if (!online) backend.Start();
    CatchUp("at the end");
    // Floors, not exact counts: uniform_int_distribution may turn the same seed into different
    // rolls under another standard library.
    EXPECT_GT(redeemed, 3);
    EXPECT_GT(checks, 3);
    EXPECT_NE(Block().AchRdm[0], 0);
    EXPECT_GT(stamps, 3);
    EXPECT_GT(full, 0);
    EXPECT_GT(words, 0);
    // This variable just grows here, so it can be read at the end; the card, the can and the
    // letters go back to 0 and need tallies of their own.
    EXPECT_GT(Variable(MissionRules::kAtmCollected)->asInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuestMixedPlay, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace hoplark
