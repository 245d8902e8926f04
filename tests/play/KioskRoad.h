#pragma once

#include <string>
#include <vector>

#include "app/Options.h"
#include "drive/Driver.h"

namespace hoplark {

/// The park's screen as its staff open it: the kiosk's options with a passcode set, and the code tapped on the
/// passcode panel's own keys.
inline constexpr const char* kKioskCode = "2468";
inline constexpr const char* kKioskCodeSetting = "kioskPasscode=2468";

inline GameOptions KioskOptions(std::vector<std::string> settings = {}) {
    settings.emplace_back(kKioskCodeSetting);
    return {.platform = {.settings = std::move(settings)}, .kiosk = true};
}

/// Waits for the passcode panel, and taps the code and OK.
inline void TapTheKioskCode(Driver& driver) {
    driver.WaitForText("Staff only");
    for (const char* key : {"Key2", "Key4", "Key6", "Key8", "Enter"}) driver.Tap(key);
}

}  // namespace hoplark
