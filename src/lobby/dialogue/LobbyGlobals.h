#pragma once

namespace hoplark {

/// The dialogue globals that the lobby's code reads and writes, by their index in content/dialogue/globals.yaml. The
/// dialogues may use further ones; these are the ones the code relies on.
namespace LobbyGlobals {

// Booleans.
inline constexpr int kFirstVisit = 0;
inline constexpr int kBackFromCoinGame = 1;
inline constexpr int kBackFromZoveze = 2;
inline constexpr int kCheckedIn = 3;
inline constexpr int kBackFromCustomization = 5;
inline constexpr int kHomeParkKnown = 6;
inline constexpr int kMayRelocate = 7;
inline constexpr int kBackFromBasketball = 8;
inline constexpr int kBackFromZoviDuve = 9;
inline constexpr int kStampWaiting = 10;  ///< a stamp of the stamp card is due today
inline constexpr int kBackFromRezureReze = 11;
inline constexpr int kStampCardFull = 12;  ///< the stamp just taken filled the card and won its prize
inline constexpr int kBackFromAR = 13;
inline constexpr int kBackFromDezodEdod = 14;
inline constexpr int kNothingNew = 15;
inline constexpr int kMayChangeHomePark = 16;
inline constexpr int kMustChooseHomePark = 18;

// Floats: the guide skips a game while its float is not 0; the tutorial's stage is 0, 15 or 20.
inline constexpr int kGuideSkipsCoinGame = 0;
inline constexpr int kTutorialBegun = 1;
inline constexpr int kGuideSkipsBasketball = 4;
inline constexpr int kGuideSkipsRezureReze = 8;
inline constexpr int kGuideSkipsDezodEdod = 9;
inline constexpr int kTutorialStage = 10;

// Texts.
inline constexpr int kPlayerName = 0;
inline constexpr int kLockedGate = 1;  ///< set as the locked-game dialogue starts, for it to tell the gate

}  // namespace LobbyGlobals
}  // namespace hoplark
