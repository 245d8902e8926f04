#pragma once

#include <array>

#include "economy/rules/VaultDocument.h"
#include "server/Routes.h"

namespace hoplark {

// What the backend can do. Each feature is one file of this folder, which adds its routes and creates its own tables.

void InstallRegistration(Routes& routes, Database& database);
void InstallProfileData(Routes& routes, Database& database);
void InstallTuning(Routes& routes, Database& database);
void InstallTransfer(Routes& routes, Database& database);
void InstallSignIn(Routes& routes, Database& database);
void InstallSurveys(Routes& routes, Database& database);
void InstallGifts(Routes& routes, Database& database);
void InstallShop(Routes& routes, Database& database);
void InstallQuests(Routes& routes, Database& database);
void InstallAchievements(Routes& routes, Database& database);
void InstallHighScores(Routes& routes, Database& database);
void InstallRewards(Routes& routes, Database& database);
void InstallCards(Routes& routes, Database& database);
void InstallTrades(Routes& routes, Database& database);
void InstallShortMessages(Routes& routes, Database& database);
void InstallVendor(Routes& routes, Database& database);
void InstallLobbyPlayers(Routes& routes, Database& database);
void InstallFriends(Routes& routes, Database& database);
void InstallNewsFeeds(Routes& routes, Database& database);
void InstallPageFeed(Routes& routes, Database& database);
void InstallFranchise(Routes& routes, Database& database);
void InstallVideos(Routes& routes, Database& database);

inline constexpr std::array kServerFeatures = {
    InstallRegistration, InstallProfileData,  InstallTuning,  InstallTransfer,  InstallSignIn,
    InstallSurveys,      InstallGifts,        InstallShop,    InstallQuests,    InstallAchievements,
    InstallHighScores,   InstallRewards,      InstallCards,   InstallTrades,    InstallShortMessages,
    InstallVendor,       InstallLobbyPlayers, InstallFriends, InstallNewsFeeds, InstallPageFeed,
    InstallFranchise,    InstallVideos,
};

/// The gift of another player's vault that the sender has locked, taken out of that vault; what "/gift/redeem" gives in
/// a trade.
std::optional<VaultGift> TakeTraded(const ServerCall& call, const std::string& code);

// What a new backend holds before any player comes, from content/server. Each fills only tables that are empty, so it
// runs at every start.

void SeedCards(Database& database, const ServerContent& content);
void SeedFriends(Database& database, const ServerContent& content);

inline constexpr std::array kSampleWorld = {SeedCards, SeedFriends};

}  // namespace hoplark
