#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hoplark {

class DataFolder;

/// Hands a file that the game made, such as a photo, to the desktop, which offers it to the player's programs. For
/// any thread.
class ShareSheet {
public:
    struct Shared {
        std::string path;  ///< absolute
        std::string text;
    };

    /// `program` gets the file's full path as its one argument. With none, shares are only noted.
    ShareSheet(const DataFolder& data, std::string program) : data_(data), program_(std::move(program)) {}

    /// That of the current `Platform`.
    static ShareSheet& Current();

    /// Shares a file of the data folder, by its path inside it. A name that leads out of the folder, or to nothing, is
    /// refused. The desktop's opener takes no text, so `text` is only logged. A failure is logged and gives false.
    bool Share(std::string_view name, std::string_view text);
    /// All files that were shared or noted, oldest first.
    std::vector<Shared> SharedFiles() const;

private:
    const DataFolder& data_;
    const std::string program_;
    mutable std::mutex mutex_;
    std::vector<Shared> shared_;
};

}  // namespace hoplark
