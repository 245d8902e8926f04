#include "platform/Files.h"

#include <gmock/gmock.h>

#include "platform/DataFolder.h"
#include "platform/TempFolder.h"
#include "support/FailingDisk.h"

namespace hoplark {
namespace {

using namespace testing;

TEST(FilesTest, AMissingFileIsToldFromAFailingDisk) {
    const TempFolder folder;
    EXPECT_EQ(Files::ReadIfPresent(folder / "a"), std::nullopt);
    EXPECT_FALSE(Files::Remove(folder / "a"));
    EXPECT_THAT(Files::List(folder / "none"), IsEmpty());
    EXPECT_THAT([&] { Files::Replace(folder / "none/a", "x"); },
                Throws<FileError>(Property(&FileError::IsMissing, true)));

    // With the disk down nobody can tell whether the file is there, so the calls that answered
    // "nothing" above must now throw instead.
    const FailingDisk disk(1, FailingDisk::Then::StaysDown);
    EXPECT_THAT([&] { Files::ReadIfPresent(folder / "a"); }, Throws<FileError>(Property(&FileError::IsMissing, false)));
    EXPECT_THROW(Files::Exists(folder / "a"), FileError);
    EXPECT_THROW(Files::List(folder.Path()), FileError);
}

TEST(FilesTest, ContentIsSyncedBeforeItGetsItsNameAndSecretsStayPrivate) {
    const TempFolder folder;
    const std::string bytes(200'000, '\0');
    Files::Replace(folder / "key", "old");
    std::vector<std::string> calls;
    {
        // The callback notes the call and returns false, which lets it go ahead. The inner braces
        // end the watch before the move below makes calls of its own.
        const FailingDisk watch(
            [&](std::string_view call, const Files::Path&) { return calls.emplace_back(call), false; });
        Files::Replace(folder / "key", bytes, Files::Access::OwnerOnly);
    }
    // The sync has to precede the rename, or a power cut could leave the name on content that
    // never reached the disk.
    EXPECT_THAT(calls, ElementsAre("open", "write", "sync", "rename", "open", "sync"));

    Files::Move(folder / "key", folder / "moved");
    EXPECT_EQ(Files::Read(folder / "moved"), bytes);
    EXPECT_EQ(std::filesystem::status(folder / "moved").permissions(), std::filesystem::perms(0600));
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("moved"));
}

TEST(FilesTest, ACrashInTheMiddleLeavesTheOldContentAndTheNextStartTidiesUp) {
    const TempFolder folder;
    Files::Replace(folder / "a.profile", "old");
    const auto crash = [&] {
        // `_exit` runs only when the call is the rename, after the new content has been written.
        // It skips destructors, so nothing clears the leftover away. EXPECT_EXIT does this in a
        // child process, which leaves this one's file access as it was.
        Files::Sabotage([](std::string_view call, const Files::Path&) { return call == "rename" && (_exit(7), true); });
        Files::Replace(folder / "a.profile", "new");
    };
    EXPECT_EXIT(crash(), ExitedWithCode(7), "");
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(folder.Path()), {}); };
    // The old file and the leftover are both on the disk, but the listing shows only the former.
    EXPECT_EQ(entries(), 2);
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("a.profile"));

    const DataFolder data(folder.Path());
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(Files::Read(folder / "a.profile"), "old");
}

TEST(DataFolderTest, KeepsASecondUserOutUntilTheFirstHasGone) {
    const TempFolder folder;
    const auto open = [&] { DataFolder second(folder / "new/data"); };
    {
        const DataFolder first(folder / "new/data");
        EXPECT_THAT(open, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    // The first holder went out of scope with the braces above, which frees the folder.
    EXPECT_NO_THROW(open());
}

TEST(DataFolderTest, RefusesPathsThatLeaveIt) {
    const TempFolder folder;
    const DataFolder data(folder / "data");
    // Steps up are resolved before the check, and `..c` is an ordinary name.
    EXPECT_EQ(data.Join("a/../b/..c"), folder / "data/b/..c");
    EXPECT_EQ(data.Join((folder / "data/b").string()), folder / "data/b");
    using namespace std::string_literals;
    // Paths that resolve to the folder itself are refused too. `../data2/a` begins with the same
    // text as the folder's own path, so comparing plain prefixes would not do. The `s` suffix
    // keeps what follows the zero byte.
    for (const std::string& path :
         {""s, "."s, "a/.."s, ".."s, "../data2/a"s, "a/../../b"s, "/etc/passwd"s, "..\0/a"s}) {
        EXPECT_THROW(data.Join(path), std::invalid_argument) << path;
    }
}

}  // namespace
}  // namespace hoplark
