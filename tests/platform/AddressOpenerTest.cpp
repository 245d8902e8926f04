/*
 * Launches a shell script in place of a real program and reads back what it was given, to show
 * which addresses are passed on and in what form.
 */
#include "platform/AddressOpener.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

TEST(AddressOpenerTest, TheProgramGetsTheAddressAsItStandsAndNothingThatIsNoAddress) {
    const LogCapture log;
    const TempFolder folder;
    // The script writes under one name and then renames, so the wait below can't find the file
    // before it is complete.
    Files::Replace(folder / "opener", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.part\"; mv \"$0.part\" \"$0.got\"\n");
    std::filesystem::permissions(folder / "opener", std::filesystem::perms::owner_all);
    AddressOpener opener(folder / "opener");
    for (const char* address : {"", "--help", "-x:y", "/bin/sh", "FILE:///bin/sh", "tel:1\n2"}) {
        EXPECT_FALSE(opener.Open(address)) << address;
    }

    const std::string address = "geo:0,0?q=a b;$(id)&'c'";
    ASSERT_TRUE(opener.Open(address));
    for (int i = 0; i < 2000 && !Files::Exists(folder / "opener.got"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A bar follows each argument, so a single bar at the end shows that the address arrived as
    // one argument, with `$(id)` unexpanded.
    EXPECT_EQ(Files::Read(folder / "opener.got"), address + "|");
    EXPECT_FALSE(AddressOpener(folder / "missing").Open(address));
}

}  // namespace
}  // namespace hoplark
