/*
 * Checks that ShareSheet starts the opener program with a file from the data folder, records and
 * logs the share, and refuses names that leave the folder or match no file. A small shell script
 * stands in as the opener and writes down its arguments.
 */
#include "platform/ShareSheet.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

TEST(ShareSheetTest, TheOpenerGetsTheFilesFullPathAndNothingOutsideTheDataFolder) {
    const LogCapture log;
    const TempFolder folder;
    const DataFolder data(folder / "data");
    // Writes each argument followed by a bar, then renames the result, so the loop below cannot
    // read a half-written file.
    Files::Replace(folder / "opener", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.part\"; mv \"$0.part\" \"$0.got\"\n");
    std::filesystem::permissions(folder / "opener", std::filesystem::perms::owner_all);
    Files::Replace(folder / "secret.png", "not for sharing");
    Files::Replace(data.Join("Photo.jpg"), "picture");
    ShareSheet sheet(data, (folder / "opener").string());

    for (const char* name : {"../secret.png", "", ".", "/etc/passwd", "Missing.jpg"}) {
        EXPECT_FALSE(sheet.Share(name, "#Tag")) << name;
    }
    EXPECT_THAT(sheet.SharedFiles(), testing::IsEmpty());

    ASSERT_TRUE(sheet.Share("Photo.jpg", "#HoplarkGame"));
    // The opener runs on its own, so wait up to 2000 x 5 ms, ten seconds.
    for (int i = 0; i < 2000 && !Files::Exists(folder / "opener.got"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A single bar means a single argument: the text is not handed over.
    EXPECT_EQ(Files::Read(folder / "opener.got"), data.Join("Photo.jpg").string() + "|");
    ASSERT_EQ(sheet.SharedFiles().size(), 1u);
    EXPECT_EQ(sheet.SharedFiles()[0].text, "#HoplarkGame");
    EXPECT_THAT(log.Text(), testing::HasSubstr("#HoplarkGame"));

    EXPECT_FALSE(ShareSheet(data, (folder / "missing").string()).Share("Photo.jpg", "")) << "no opener to start";
}

}  // namespace
}  // namespace hoplark
