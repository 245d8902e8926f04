#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hoplark {

/// What whoever installs the game may change: hosts, keys, helper programs. content/settings.yaml names every setting
/// and gives its default. An unknown name or an unfit value throws std::runtime_error; as values may be secrets, the
/// message never holds one. For any thread.
class InstallationSettings {
public:
    /// The defaults give way to "settings.yaml" in `folder`, if there is one, and both to the assignments, which are
    /// "NAME=VALUE" as given to --set.
    InstallationSettings(const std::filesystem::path& folder, const std::vector<std::string>& assignments,
                         const std::filesystem::path& defaultsFile = InstalledDefaults());

    /// Those of the current `Platform`.
    static InstallationSettings& Current();
    /// content/settings.yaml, found from the program's own path.
    static std::filesystem::path InstalledDefaults();

    void Set(std::string_view name, std::string value);

    std::string Text(std::string_view name) const;
    int64_t Integer(std::string_view name) const;
    double Number(std::string_view name) const;
    /// "true" or "false".
    bool Flag(std::string_view name) const;
    /// A list separated by spaces, without empty words.
    std::vector<std::string> Words(std::string_view name) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace hoplark
