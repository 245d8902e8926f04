#pragma once

#include <optional>
#include <string>

namespace hoplark {

/// The downloader of the bulk content that a phone's store delivers beside the game. A desktop build has all its content
/// already, so this stand-in says that it is not on Android; tests put a pretended phone in its place.
class ExpansionFiles {
public:
    virtual ~ExpansionFiles() = default;

    virtual bool RunningOnAndroid() const { return false; }
    /// Nothing while there is no external storage.
    virtual std::optional<std::string> Folder() const { return std::nullopt; }
    /// The full path of the main file, once it is there.
    virtual std::optional<std::string> MainFile(const std::string& /*folder*/) const { return std::nullopt; }
    /// Starts the download and returns at once.
    virtual void Fetch() {}
};

}  // namespace hoplark
