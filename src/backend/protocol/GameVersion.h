#pragma once

#include <array>

namespace hoplark::GameVersion {

// The version numbers that the game tells its backend.

inline constexpr int Build = 4;
/// The layout of the profile's integer block.
inline constexpr int Varoint = 0;
/// Each mini-game's content, indexed by `GameType`.
inline constexpr std::array<int, 6> Game = {5, 7, 2, 5, 6, 2};

}  // namespace hoplark::GameVersion
