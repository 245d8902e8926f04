/*
 * Checks how GameStats is written to JSON and read back: the exact text, a round trip for every
 * game, and input with odd values. Writing can also correct the record itself, so a test that
 * needs the original afterwards has to write from a copy.
 */
#include "backend/protocol/GameStats.h"

#include <gtest/gtest.h>

#include "platform/Json.h"

namespace hoplark {
namespace {

TEST(GameStats, WritesTheDocumentOfEachGame) {
    GameStats foam;
    foam.gameType = GameType::ZoviDuve;
    foam.difficulty = GameDifficulty::Hard;
    foam.ranking = GameRanking::OneStar;
    foam.score = 640;
    foam.time = 605;
    foam.scoreProgress = {0};
    foam.jumped = 12;
    foam.wallBounces = 1;
    EXPECT_EQ(foam.ToJSON().Write(),
              R"({"gameType":2,"gameVersion":2,"difficulty":2,"ranking":1,"score":640,"time":605,"remaining":0,)"
              R"("scoreProgress":[0],"player":{"jumped":12,"actions":0,"wallBounces":1},"game":{}})");

    GameStats basket;
    basket.gameType = GameType::BasketBall;
    basket.basketJumpers = 7;
    basket.dunkCount = {99, 1, 2, 1};
    const Json game = basket.ToJSON()["game"];
    // The first dunk count is worked out from the others: 7 jumpers less 1 + 2 + 1 dunks leaves 3,
    // which replaces the 99. Writing again gives 3 once more, so the document stays the same.
    EXPECT_EQ(game.Write(), R"({"basketJumpers":7,"ballsThrown":0,"dunks":4,"dunkCount":[3,1,2,1],"dunkFinal":0})");
    EXPECT_EQ(basket.dunkCount[0], 3) << "the record agrees with what it sent";
    EXPECT_EQ(basket.ToJSON()["game"], game);

    GameStats none;
    EXPECT_EQ(none.ToJSON()["scoreProgress"].Write(), "[]");
}

TEST(GameStats, ReadsBackWhatItWroteForEveryGame) {
    for (int type = 0; type < kGameTypes; ++type) {
        GameStats stats;
        stats.gameType = static_cast<GameType>(type);
        stats.difficulty = GameDifficulty::Easy;
        stats.ranking = GameRanking::ThreeStars;
        stats.score = 1234;
        stats.time = 61500;
        stats.remaining = 2000;
        stats.scoreProgress = {0, 100, 250};
        stats.jumped = 40, stats.actions = 3, stats.wallBounces = 2;
        // Only what the game's own document carries can come back.
        switch (stats.gameType) {
            case GameType::Zoveze:
                stats.bodyPartHit = BodyPart::Legs, stats.ballHit = DodgeBall::Cannon, stats.ballsDodged = 9;
                stats.wave = 4, stats.shardCount = {1, 0, 2, 0};
                break;
            case GameType::DudezevAvez: stats.coinCount = {5, 4, 3, 2, 1, 0, 0, 1, 0, 0, 0, 0, 7}; break;
            case GameType::BasketBall:
                // The counts must add up to the jumpers, here 1 + 2 + 1 + 1 = 5, or writing would
                // change the first one and the comparison would fail.
                stats.basketJumpers = 5, stats.ballsThrown = 8, stats.dunkCount = {1, 2, 1, 1};
                stats.dunkFinal = DunkAccuracy::Perfect;
                break;
            case GameType::RezureReze: stats.tricksCount = {1, 2, 3, 4, 5, 6, 7, 8}, stats.tricksFailed = 2; break;
            case GameType::DezodEdod:
                stats.fruitCount = {4, 3, 2, 1}, stats.highestCombo = 6, stats.superFruitCount = 2;
                stats.smoothiesMade = 3;
                break;
            default: break;
        }
        GameStats read;
        // Writes from a temporary copy, so that stats stays as it was set up and any correction
        // shows as a difference.
        read.FromJSON(Json::Parse(GameStats(stats).ToJSON().Write()));
        EXPECT_EQ(read, stats) << "game " << type;
    }

    GameStats odd;
    // Values that fit no game, difficulty or ranking fall back to Zoveze, Easy and Failed, while a
    // number in quotes is still read, so "12" gives 12.
    odd.FromJSON(Json::Parse(R"({"gameType":"9","difficulty":"-1","ranking":"x","score":"12"})"));
    EXPECT_EQ(odd.gameType, GameType::Zoveze);
    EXPECT_EQ(odd.difficulty, GameDifficulty::Easy);
    EXPECT_EQ(odd.ranking, GameRanking::Failed);
    EXPECT_EQ(odd.score, 12);
}

}  // namespace
}  // namespace hoplark
