#pragma once

#include <array>
#include <string>

#include "backend/protocol/GameVersion.h"

namespace hoplark {

class Json;

/// The numbers of a player's profile: money, level, belongings and progress. The server owns them; the game keeps a
/// copy and changes it by the same rules. They travel and are cached as one array, in which each has a fixed position.
struct VarointData {
    static constexpr int Version = GameVersion::Varoint;
    static constexpr int InvUnlNb = 32;
    static constexpr int InvOwnNb = 32;
    static constexpr int InvNumNb = 1024;
    static constexpr int GameUnlNb = 6;
    static constexpr int QuestCountNb = 165;
    static constexpr int AchRdmNb = 4;
    static constexpr int VisitNb = 16;
    static constexpr size_t kPositions = 298;

    int Auth = 0;  ///< a bit for each linked `AuthSource`
    int LarkBucks = 0;
    int LarkTokens = 0;
    int Level = 0;
    int ExpPoints = 0;                           ///< within the current level
    std::array<int, InvUnlNb> InvUnl{};          ///< a bit for each unlocked product
    std::array<int, InvOwnNb> InvOwn{};          ///< a bit for each owned product
    std::array<int, InvNumNb> InvNum{};          ///< pieces by product; only nineteen have a position and are kept
    std::array<int, GameUnlNb> GameUnl{};        ///< by scored game, a bit for each unlocked difficulty
    std::array<int, QuestCountNb> QuestCount{};  ///< by `QuestCounter`
    std::array<int, AchRdmNb> AchRdm{};          ///< a bit for each redeemed achievement
    std::array<int, VisitNb> Visit{};

    /// What is missing or no integer reads as 0, and what has no position stays. Throws `JsonError` if given no array.
    void FromJSON(const Json& json);
    /// "[ 0, 120, ... ]"
    std::string ToJSON() const;

    bool operator==(const VarointData&) const = default;
};

}  // namespace hoplark
