#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace hoplark {

/// The small things that the game remembers on this machine, such as the volumes or the last difficulty. A key holds an
/// integer, a float or a text, and reads as the fallback when asked for as another kind. For any thread.
class StoredSettings {
public:
    /// A damaged file is logged and set aside.
    explicit StoredSettings(std::filesystem::path file);
    ~StoredSettings() { Save(); }

    /// Those of the current `Platform`.
    static StoredSettings& Current();

    bool Has(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    // Changes stay in memory until `Save`, so they may be made every frame.

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Remove(std::string_view key);
    void Clear();

    /// Writes the file if anything has changed, and costs next to nothing otherwise. A failure is logged, gives false,
    /// and is made up for by the next call.
    bool Save();

private:
    using Entry = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Entry value);
    void Load();

    const std::filesystem::path file_;
    std::mutex saving_;  ///< keeps an older state from being written over a newer one
    bool failing_ = false;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool changed_ = false;
};

}  // namespace hoplark
