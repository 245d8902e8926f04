#pragma once

#include <string>
#include <string_view>

// How the game's HUD writes its numbers.
namespace hoplark::GameTexts {

/// The clock as minutes, seconds and hundredths: 65.25 s read "01:05:25", 5.05 s "00:05:05". Below 0 reads as 0, and
/// the minutes count within the hour.
std::string Clock(float seconds);
/// A score in a format of digit places: "0000000" pads to seven digits. Rounds halves away from zero.
std::string Score(float score, std::string_view format);
/// A number in its shortest form: 5, 2.5.
std::string Short(float number);

}  // namespace hoplark::GameTexts
