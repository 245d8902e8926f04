#pragma once

#include <filesystem>
#include <string_view>

namespace hoplark {

/// The folder that holds everything the game keeps for a player, and the lock that keeps a second game out of it.
class DataFolder {
public:
    /// Creates the folder if need be. Throws std::runtime_error, with a message for the player, if it is in use.
    explicit DataFolder(const std::filesystem::path& path);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// "hoplark" under XDG_DATA_HOME, or else under ~/.local/share.
    static std::filesystem::path DefaultPath();

    /// Absolute.
    const std::filesystem::path& Path() const { return path_; }
    /// The full path of something inside the folder. Throws std::invalid_argument for a path that leads elsewhere.
    std::filesystem::path Join(std::string_view path) const;

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

}  // namespace hoplark
