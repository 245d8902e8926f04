/*
 * Turns system calls into whole-file operations that throw `FileError`. `Attempt` asks the
 * saboteur, repeats interrupted calls and throws on failure; `UnlessMissing` turns the one failure
 * of a missing file into false. `Replace` writes a temporary file beside its target and renames it
 * over, and `List` and `RemoveLeftovers` know such files by their ending. `Descriptor` closes what
 * was opened, also when an exception passes.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "platform/Crypto.h"

namespace hoplark {

FileError::FileError(int number, std::string_view operation, const std::filesystem::path& path)
    : std::system_error(number, std::generic_category(), fmt::format("cannot {} '{}'", operation, path.string())) {}

namespace Files {
namespace {

constexpr std::string_view kTemporaryEnding = ".unfinished";

std::mutex saboteurMutex;
Saboteur currentSaboteur;

// The lock is held while the saboteur runs, which keeps its calls from overlapping. A saboteur
// must therefore not call `Sabotage` or an operation of `Files` itself, as that would take the
// same lock again.
void AskSaboteur(std::string_view operation, const Path& path) {
    const std::scoped_lock lock(saboteurMutex);
    if (currentSaboteur && currentSaboteur(operation, path)) throw FileError(EIO, operation, path);
}

/// Makes a system call that reports failure as -1.
template <class Call>
auto Attempt(std::string_view operation, const Path& path, Call call) {
    // Asked once per operation, not again for a call repeated after a signal.
    AskSaboteur(operation, path);
    for (;;) {
        const auto result = call();
        if (result >= 0) return result;
        if (errno != EINTR) throw FileError(errno, operation, path);
    }
}

/// Says whether the file was there.
template <class Operation>
bool UnlessMissing(Operation operation) {
    try {
        operation();
        return true;
    } catch (const FileError& error) {
        if (!error.IsMissing()) throw;
        return false;
    }
}

class Descriptor {
public:
    // `path` is what gets opened, `serving` the file named in errors and to the saboteur: a
    // temporary file or a folder is reported as the file it is for.
    Descriptor(const Path& path, const Path& serving, int flags, mode_t mode = 0)
        : number_(Attempt("open", serving, [&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); })) {}
    ~Descriptor() { ::close(number_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    operator int() const { return number_; }

private:
    int number_;
};

/// A new name is only safe once its folder is on the disk too.
void SyncFolderOf(const Path& file) {
    const Descriptor folder(file.has_parent_path() ? file.parent_path() : ".", file, O_RDONLY | O_DIRECTORY);
    Attempt("sync", file, [&] { return ::fsync(folder); });
}

std::vector<std::string> ListAll(const Path& folder) {
    AskSaboteur("list", folder);
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // An entry that disappears between listing and this check is skipped, as its error goes to
        // a variable of its own and does not end the loop.
        std::error_code vanished;
        if (entry->is_regular_file(vanished)) names.push_back(entry->path().filename());
    }
    if (error && error != std::errc::no_such_file_or_directory) throw FileError(error.value(), "list", folder);
    return names;
}

}  // namespace

bool Exists(const Path& path) {
    return UnlessMissing([&] { Attempt("find", path, [&] { return ::access(path.c_str(), F_OK); }); });
}

std::string Read(const Path& file) {
    const Descriptor source(file, file, O_RDONLY);
    std::string bytes;
    std::array<char, 1 << 16> chunk;
    while (const ssize_t size = Attempt("read", file, [&] { return ::read(source, chunk.data(), chunk.size()); })) {
        bytes.append(chunk.data(), size);
    }
    return bytes;
}

std::optional<std::string> ReadIfPresent(const Path& file) {
    std::optional<std::string> bytes;
    UnlessMissing([&] { bytes = Read(file); });
    return bytes;
}

void Replace(const Path& file, std::string_view bytes, Access access) {
    // A rename only replaces in one step within a file system, so the temporary file sits in the
    // target's own folder.
    const Path temporary =
        file.parent_path() / fmt::format(".{}{}", Crypto::ToHex(Crypto::RandomBytes(8)), kTemporaryEnding);
    const Descriptor target(temporary, file, O_WRONLY | O_CREAT | O_EXCL, access == Access::OwnerOnly ? 0600 : 0666);
    try {
        while (!bytes.empty()) {
            // A write may take fewer bytes than offered: of 10 bytes with 4 taken, the next round
            // offers the last 6.
            bytes.remove_prefix(Attempt("write", file, [&] { return ::write(target, bytes.data(), bytes.size()); }));
        }
        // The content must reach the disk before the name does, or a crash could leave the new
        // name on an incomplete file.
        Attempt("sync", file, [&] { return ::fsync(target); });
        Attempt("rename", file, [&] { return ::rename(temporary.c_str(), file.c_str()); });
    } catch (const FileError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    // A failure from here on throws although the new content is already in place.
    SyncFolderOf(file);
}

bool Remove(const Path& file) {
    if (!UnlessMissing([&] { Attempt("remove", file, [&] { return ::unlink(file.c_str()); }); })) return false;
    SyncFolderOf(file);
    return true;
}

void Move(const Path& from, const Path& to) {
    Attempt("rename", from, [&] { return ::rename(from.c_str(), to.c_str()); });
    SyncFolderOf(to);
    // Moving between folders changes both, so each is synced, the one that gains the name first.
    if (from.parent_path() != to.parent_path()) SyncFolderOf(from);
}

std::vector<std::string> List(const Path& folder) {
    std::vector<std::string> names = ListAll(folder);
    std::erase_if(names, [](const std::string& name) { return name.ends_with(kTemporaryEnding); });
    std::ranges::sort(names);
    return names;
}

void MakeFolders(const Path& folder) {
    AskSaboteur("create", folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError(error.value(), "create", folder);
}

void RemoveLeftovers(const Path& folder) {
    for (const std::string& name : ListAll(folder)) {
        if (name.ends_with(kTemporaryEnding)) Remove(folder / name);
    }
}

Saboteur Sabotage(Saboteur saboteur) {
    const std::scoped_lock lock(saboteurMutex);
    return std::exchange(currentSaboteur, std::move(saboteur));
}

}  // namespace Files
}  // namespace hoplark
