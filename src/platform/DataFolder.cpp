/*
 * Claims one folder for a single running game and turns relative names into full paths inside it.
 * The constructor creates the folder, resolves it, takes the lock and then clears leftovers, and
 * the descriptor kept in `lock_` holds that lock until the destructor closes it. `Join` does no
 * disk work and relies on the resolved path.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Files.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

// An unset variable and an empty one give the same empty path, which is not absolute, so
// `DefaultPath` moves on to its next choice.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DataFolder::DataFolder(const std::filesystem::path& path) {
    Files::MakeFolders(path);
    path_ = std::filesystem::canonical(path);
    // The lock is on the folder itself: there is no file that could be left behind or tidied away.
    lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0) throw FileError(errno, "open", path_);
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ::close(lock_);
            throw std::runtime_error(fmt::format(
                "Hoplark is already running with the data folder '{}'. Close it, or choose another folder with --data.",
                path_.string()));
        }
        Log::Warning("The data folder's file system has no locks: do not start the game twice");
    }
    // A failure to tidy up is logged and the game still starts.
    try {
        Files::RemoveLeftovers(path_);
    } catch (const FileError& error) {
        Log::Warning("{}", error.what());
    }
}

DataFolder::~DataFolder() {
    ::close(lock_);
}

std::filesystem::path DataFolder::DefaultPath() {
    if (const auto shared = FromEnvironment("XDG_DATA_HOME"); shared.is_absolute()) return shared / "hoplark";
    if (const auto home = FromEnvironment("HOME"); home.is_absolute()) return home / ".local/share/hoplark";
    throw std::runtime_error("There is no home folder to keep the game's data in. Choose a folder with --data.");
}

std::filesystem::path DataFolder::Join(std::string_view path) const {
    // Joining an absolute path drops `path_`, and normalising folds the dots: 'a/../b' passes as
    // 'b', while '../x' still begins with '..' and is refused.
    const std::filesystem::path full = (path_ / path).lexically_normal();
    const std::filesystem::path inside = full.lexically_relative(path_);
    if (path.find('\0') != path.npos || inside.empty() || inside == "." || *inside.begin() == "..") {
        throw std::invalid_argument(fmt::format("'{}' is not inside the data folder", path));
    }
    return full;
}

}  // namespace hoplark
