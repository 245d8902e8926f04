#pragma once

#include <string>
#include <string_view>

namespace hoplark {

/// Keeps the running game's score, multiplier and clock out of plain sight in memory: each value is held as its text,
/// enciphered under a key made afresh for every game, so that a memory search for the score finds nothing. The store
/// belongs to the world and is never saved. A value that is missing or that does not decipher reads as the default.
class SecuredFields {
public:
    /// Makes a new key. Values written under an older key no longer decipher.
    static void Init();
    static bool isInitialized();

    static bool HasKey(std::string_view key);
    static void SetString(std::string_view key, std::string_view val);
    static void SetInt(std::string_view key, int val);
    /// Kept to 7 significant digits, so a score above ten million loses its last digits.
    static void SetFloat(std::string_view key, float val);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static void DeleteField(std::string_view key);
    static void DeleteAllFields();
};

}  // namespace hoplark
