#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "economy/rules/ExpTable.h"
#include "economy/rules/LevelTable.h"
#include "economy/rules/ProductCatalogue.h"
#include "economy/rules/RewardRules.h"
#include "economy/rules/StorePrices.h"
#include "economy/rules/TokenPrices.h"
#include "economy/rules/VaultDocument.h"
#include "economy/rules/VendorRules.h"
#include "platform/Json.h"
#include "progression/rules/AchievementRules.h"
#include "progression/rules/MissionRules.h"
#include "progression/rules/QuestConfig.h"
#include "progression/rules/QuestRecords.h"

namespace hoplark {

/// What the backend hands out of content/server, read once at its start.
struct ServerContent {
    /// Throws std::runtime_error, naming the file, for a mistake in one.
    explicit ServerContent(const std::filesystem::path& folder);

    /// content/server, found from the program's own path.
    static std::filesystem::path InstalledFolder();

    Json welcome;
    /// The sample players that a new backend starts with, and the look of a score list's placeholder rows.
    Json world;
    /// By name. Each has an "_id" that is a digest of the rest of it.
    std::map<std::string, Json> tuning;
    /// The game's own, read from the product templates beside content/server.
    ProductCatalogue products;
    /// Read from the tuning documents "store" and "tokenunlock", as the game reads them.
    StorePrices store;
    TokenPrices tokenPrices;
    /// Read from the tuning documents "rewardset:...", "exptable" and "leveltable": what a finished game pays.
    RewardTables rewards;
    ExpTable exptable;
    LevelTable levels;
    /// From the tuning document "vendorset": the prize vendor's table and price.
    VendorRules vendor;
    /// From newcomer.yaml: what each new profile finds in its vault.
    std::optional<VaultGift> newcomerGift;
    /// From the tuning document "questconfig"; the groups of every `QuestProgress` the backend counts.
    QuestConfig questConfig;
    /// The quests offered to every player, from quests.yaml, by id: each as the game receives it, and as read.
    std::map<std::string, Json> questDefinitions;
    std::map<std::string, QuestInfo> quests;
    /// From the tuning document "missions": what the lobby's stamp card, cash machines, litter and letters pay.
    std::optional<MissionTuning> missions;
    /// From the tuning document "achievements".
    AchievementMap achievements;
    /// From cards.yaml: the printed cards that a new backend starts with.
    Json cards;
    /// From tweets.yaml: by handle, the author's `name` and the `messages`, newest first.
    Json tweets;
    /// From feeds.yaml: the park's news by location ("G" for the brand's), each a map of posts by name.
    Json feeds;
    /// From pagefeed.yaml: by page id, the brand page's `posts`, newest first.
    Json pageFeed;
    /// PNG files by the path they are asked for, "/gameimages/...".
    std::map<std::string, std::string> pictures;
    /// From playlists.yaml: by playlist id, the ids of its films in order.
    Json playlists;
    /// The rendered films by id: the MP4 file of that name beside the pictures.
    std::map<std::string, std::string> films;

    /// A backend's own playlists.yaml beside its data adds playlists to those of the content, or replaces them by id.
    ServerContent&& WithPlayListsIn(const std::filesystem::path& dataFolder) &&;

private:
    void ReadPrices();
};

}  // namespace hoplark
