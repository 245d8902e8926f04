/*
 * Pays out finished mini-games and gains levels. Start-up waits for the products and then the
 * profile, collects the other clients and reads the tuning tables. `Grant` queues the game as a
 * transaction, then records the score, rolls the reward, adds experience and reports quest
 * progress, while `LevelUp` later takes the levels that the experience has made due. In both, the
 * transaction is queued before the profile changes, so a failed write leaves the player's state as
 * it was. `Rankings` answers from the same experience table.
 */
#include "progression/rewards/RewardsClient.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "economy/inventory/Inventory.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/StorePrices.h"
#include "economy/store/StoreClient.h"
#include "platform/Base36.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "progression/quests/QuestClient.h"
#include "progression/rules/GameProgress.h"
#include "progression/scores/HighScoreClient.h"

namespace hoplark {
namespace {

/// A park's id; anything else in "HomeBase" is no park.
constexpr size_t kParkIdLength = 4;

}  // namespace

void RewardsClient::Describe(Schema<RewardsClient>&) {}

void RewardsClient::OnStart() {
    Start(StartUp());
}

Routine RewardsClient::StartUp() {
    productDatabase_ = ProductDatabase::Instance();
    if (!productDatabase_) co_return;
    // The wait also ends if the database goes away, which is why the reference is tested again
    // before use.
    co_await Until([this] { return !productDatabase_ || productDatabase_->IsReady(); });
    profileClient_ = ProfileClient::Instance();
    if (!productDatabase_ || !profileClient_) co_return;
    // A restart destroys the profile client, and this with it a frame later.
    co_await Until([this] { return !profileClient_ || profileClient_->ReadyForAction(); });
    if (!profileClient_) co_return;
    inventoryClient_ = InventoryClient::Instance();
    questClient_ = QuestClientPrivate::Instance();
    homeBase_ = profileClient_->AccessVariable("HomeBase");
    voucherKey_ = static_cast<uint32_t>(Platform::Current().installation.Integer("voucherKey"));
    // Must precede `isReady_`, the flag by which `Grant` knows that the reward tables have been
    // read.
    Synchronize();
    isReady_ = true;
}

void RewardsClient::Synchronize() {
    const TuningDocuments& tuning = profileClient_->Tuning();
    // A document that is absent leaves its table as it was.
    if (const auto levels = tuning.Find("leveltable")) leveltable_.FromJSON(*levels);
    if (const auto exp = tuning.Find("exptable")) exptable_.fromJSON(*exp);
    // Keeps each document alive until `Read` returns, because the callback hands out bare
    // pointers. Growth of the vector moves the handles, not the documents they point to.
    std::vector<TuningDocuments::Document> held;
    rewards_.Read([&](const std::string& name) -> const Json* {
        held.push_back(tuning.Find(name));
        return held.back().get();
    });
}

RewardBundle RewardsClient::Grant(const GameStats& played) {
    const auto store = StoreClient::Instance();
    if (!isReady_ || !inventoryClient_ || !store) {
        Log::Error("A game was finished before the rewards could be read; it pays nothing");
        return {};
    }
    // The document may correct the record (the missed dunks), and all that follows counts what it says.
    GameStats stats = played;
    // Must come before the voucher, which is computed from the corrected record.
    Json document = stats.ToJSON();
    const std::string home = homeBase_ ? homeBase_->asString() : "";
    // Four characters set the field; an empty value or one of five leaves the document without it.
    if (home.size() == kParkIdLength) document.Set("homeBase", home);
    const uint32_t voucher = RewardVoucher(stats, voucherKey_);

    // One moment for all of it, which the transaction carries, so that the backend judges the shop at the same one.
    const uint64_t now = WebUtilities::UnixEpochMilliseconds();
    uint32_t sequence = 0;
    try {
        // The returned sequence number feeds the roll below, so the reward cannot be rolled until
        // the transaction is queued.
        sequence = profileClient_->PushTransaction("/rewards/grant", "voucher=" + Base36::Encode(voucher),
                                                   Json::Object({{"gamestats", document}}), now);
    } catch (const FileError& error) {
        // Nothing is paid that the backend could never hear of, and the score, which goes with the reward, waits too.
        Log::Error("A game's reward could not be queued, and it pays nothing: {}", error.what());
        return {};
    }
    if (const auto scores = HighScoreClient::Instance()) {
        scores->InsertScore(stats.gameType, stats.difficulty, stats.ranking, stats.score, stats.time, now);
    }

    VarointData& block = profileClient_->Varoint();
    const ProductCatalogue& products = productDatabase_->Catalogue();
    // The callbacks refer to locals of this call, such as `store` and `now`, so this object must
    // not outlive it.
    const RewardInventory inventory{
        [this](int idx) { return inventoryClient_->IsOwned(idx); },
        [&](int idx) { return StoreRules::IsUnlockable(block, products, store->Prices(), idx, now); },
        [this](int idx, int amount) { inventoryClient_->AddOwnedItem(idx, amount); },
        [this](int idx) { inventoryClient_->AddUnlockedItem(idx); },
    };
    RewardBundle bundle = RollRewards(block, products, rewards_, stats, sequence, inventory);

    bundle.expPoints = exptable_.CalcExp(stats.gameType, stats.difficulty, stats.ranking, stats.score);
    // Added before quest progress is applied, since `ApplyProgress` saves the block, and before
    // the levels are counted, since the count must include this game's experience.
    block.ExpPoints += bundle.expPoints;
    if (questClient_) questClient_->ApplyProgress(GameQuestProgress(questClient_->QuestConfig(), stats));
    // Only counts: if this experience makes two levels due, the bundle shows 2, but the level
    // itself stays until `LevelUp` runs.
    bundle.larkTokens = countLevelUp();
    return bundle;
}

// Needs the profile client. Each pass queues one transaction, gains one level and counts one for
// the quests, so two due levels make two of each. If the second cannot be queued, the first is
// kept, the result is true, and the other level remains due for the next call.
bool RewardsClient::LevelUp() {
    bool gained = false;
    while (leveltable_.NeedLevelUp(profileClient_->Varoint())) {
        // Queued before the block changes: a level that the backend could never hear of is not taken.
        try {
            profileClient_->PushTransaction("/rewards/level", "");
        } catch (const FileError& error) {
            Log::Error("A level up could not be queued, and waits for the next: {}", error.what());
            break;
        }
        leveltable_.GainLevel(profileClient_->Varoint());
        Log::Info("Level up!");
        gained = true;
        if (questClient_) questClient_->ApplyProgressSimple(questClient_->QuestConfig().LevelsGainedCounter, 1);
    }
    // Also covers the case without a quest client, where no progress call has saved the block.
    profileClient_->SaveVarointCache();
    return gained;
}

bool RewardsClient::needLevelUp() const {
    return profileClient_ && leveltable_.NeedLevelUp(profileClient_->Varoint());
}

int RewardsClient::countLevelUp() const {
    return profileClient_ ? leveltable_.CountLevelUp(profileClient_->Varoint()) : 0;
}

int RewardsClient::ExpMax() const {
    return profileClient_ ? leveltable_.ExpMax(profileClient_->Varoint().Level) : 0;
}

GameRanking RewardsClient::GetRanking(GameType game, GameDifficulty difficulty) const {
    // `Failed` doubles as the answer while the clients are not there yet, so it does not prove
    // that the game was played.
    if (!questClient_ || !profileClient_) return GameRanking::Failed;
    return BestRanking(profileClient_->Varoint(), questClient_->QuestConfig(), game, difficulty);
}

GameRanking Rankings::CurrentRank(GameType game, GameDifficulty difficulty, float score, bool) {
    const auto rewards = RewardsClient::Instance();
    // Without a rewards client in the scene the rank is `Failed`, whatever the score.
    return rewards ? rewards->ExpTable().CurrentRank(game, difficulty, score) : GameRanking::Failed;
}

StarScores Rankings::CurrentStarScores(GameType game, GameDifficulty difficulty) {
    const auto rewards = RewardsClient::Instance();
    return rewards ? rewards->ExpTable().CurrentStarScores(game, difficulty) : StarScores{};
}

}  // namespace hoplark
