#pragma once

#include "backend/protocol/GameStats.h"
#include "core/singletons/SceneSingleton.h"
#include "economy/rules/ExpTable.h"
#include "economy/rules/LevelTable.h"
#include "economy/rules/RewardRules.h"

namespace hoplark {

class InventoryClient;
class ProductDatabase;
class ProfileClient;
class ProfileVariable;
class QuestClientPrivate;

/// Turns a finished mini-game into what the player earns: the score on the boards, products and LarkBucks by the roll
/// of the reward sets, experience, quest progress, and later the levels that the experience pays for. Every change is
/// made to the profile at once and told to the backend as the player's action, which the backend replays.
class RewardsClient : public SceneSingleton<RewardsClient> {
public:
    static void Describe(Schema<RewardsClient>& type);

    bool IsReady() const { return isReady_; }
    const hoplark::ExpTable& ExpTable() const { return exptable_; }
    const LevelTable& Levels() const { return leveltable_; }

    /// The reward of a finished game; its LarkTokens are those of the levels now due, which `LevelUp` gives.
    RewardBundle Grant(const GameStats& stats);
    /// Gains every level that is due, each with its LarkToken and its own transaction. True if any was gained.
    bool LevelUp();
    bool needLevelUp() const;
    int countLevelUp() const;
    int ExpMax() const;
    int ExpMax(int level) const { return leveltable_.ExpMax(level); }
    /// The best star rank ever reached in a game at a difficulty.
    GameRanking GetRanking(GameType game, GameDifficulty difficulty) const;

    void OnStart() override;

private:
    Routine StartUp();
    void Synchronize();

    Ref<ProductDatabase> productDatabase_;
    Ref<InventoryClient> inventoryClient_;
    Ref<QuestClientPrivate> questClient_;
    Ref<ProfileClient> profileClient_;
    std::shared_ptr<ProfileVariable> homeBase_;
    RewardTables rewards_;
    hoplark::ExpTable exptable_;
    LevelTable leveltable_;
    uint32_t voucherKey_ = 0;
    bool isReady_ = false;
};

/// The star rank of a running score, and the thresholds of the stars, for the mini-games and their star bar.
class Rankings {
public:
    static GameRanking CurrentRank(GameType game, GameDifficulty difficulty, float score, bool save = false);
    static StarScores CurrentStarScores(GameType game, GameDifficulty difficulty);
};

}  // namespace hoplark
