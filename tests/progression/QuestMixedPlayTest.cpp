#include <random>

#include "progression/QuestTest.h"

namespace hoplark {
namespace {

/// A player who, a thousand times over, plays, starts, redeems and drops quests and redeems achievements at random,
/// going offline and restarting now and then. Whenever the game is back online and has caught up, the backend must hold
/// exactly its block and its quests.
class QuestMixedPlay : public QuestTest, public testing::WithParamInterface<uint32_t> {
protected:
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
        for (const auto& [serial, achievement] : Achievements().Achievements()) serials.push_back(serial);
        if (!serials.empty()) Achievements().Redeem(Pick(serials));
    }

    void CatchUp(const std::string& when) {
        Settle();
        Fetch();
        EXPECT_EQ(backend.Block(ProfileId()), Block()) << when;
        EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests()) << when;
    }

    std::mt19937 rng{GetParam()};
    bool online = true;
};

TEST_P(QuestMixedPlay, TheBackendHoldsTheGamesBlockAndQuestsWheneverItHasCaughtUp) {
    Begin();
    Client().AccessVariable("PlayerName")->SetString("Ada");
    Fetch();
    int redeemed = 0, checks = 0;
    for (int step = 0; step < 1000; ++step) {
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
        } else {
            RunFrames(Roll(1, 5));
        }
        RunFrames();
    }
    if (!online) backend.Start();
    CatchUp("at the end");
    EXPECT_GT(redeemed, 3);
    EXPECT_GT(checks, 3);
    EXPECT_NE(Block().AchRdm[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuestMixedPlay, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace hoplark
