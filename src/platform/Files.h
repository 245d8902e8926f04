#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace hoplark {

/// What every operation of `Files` throws.
class FileError : public std::system_error {
public:
    FileError(int number, std::string_view operation, const std::filesystem::path& path);

    /// The file or its folder does not exist, as opposed to a disk that would not do its job.
    bool IsMissing() const { return code() == std::errc::no_such_file_or_directory; }
};

/// Whole files, written so that a crash or a full disk leaves the old content or the new. For any thread.
namespace Files {

using Path = std::filesystem::path;

enum class Access {
    Ordinary,
    OwnerOnly,  ///< mode 0600, for credentials
};

bool Exists(const Path& path);
std::string Read(const Path& file);
/// Nothing for a missing file; any other failure throws.
std::optional<std::string> ReadIfPresent(const Path& file);
/// Creates or replaces the file, which is on the disk when this returns. Its folder must exist.
void Replace(const Path& file, std::string_view bytes, Access access = Access::Ordinary);
/// Says whether there was such a file.
bool Remove(const Path& file);
/// Replaces whatever file is at `to`.
void Move(const Path& from, const Path& to);
/// The names of the files directly in the folder, sorted. A missing folder has none.
std::vector<std::string> List(const Path& folder);
void MakeFolders(const Path& folder);
/// Deletes what interrupted replacements have left in the folder. Nobody may be writing there.
void RemoveLeftovers(const Path& folder);

/// Asked before every system call of the operations above, with the call's name ("open", "write", "sync", "rename" ...)
/// and the file it serves. Returning true makes that call fail with an I/O error. Calls never overlap.
using Saboteur = std::function<bool(std::string_view operation, const Path& path)>;
/// For tests of what a failing disk does. Returns the saboteur it replaces; an empty one ends the sabotage.
Saboteur Sabotage(Saboteur saboteur);

}  // namespace Files
}  // namespace hoplark
