/*
 * Checks how variables and the block of balances are read, cached, merged with the backend and
 * sent. Some tests work on a variable alone; the others use a client whose requests are lost, held
 * back or answered with a changed block, so that a change falls at an exact point in the exchange.
 * A request is held with two promises: one tells the test that it has arrived, the other lets it
 * go on. Caches matter throughout, since a later launch starts from them.
 */
#include <future>

#include "backend/BackendTest.h"

namespace hoplark {
namespace {

using namespace testing;
using ProfileData = BackendTest;

TEST_F(ProfileData, AVariableReadsAsEachType) {
    // A text counts as a whole number only if all of it is one, so "4.5" gives 0 and not 4.
    // 4294967296 is 2 to the power of 32, too large for an int, and gives 0 as well, though it is
    // fine as a float.
    for (const auto& [text, integer, real] : std::vector<std::tuple<std::string, int, float>>{
             {" 42 ", 42, 42}, {"+7", 7, 7}, {"4.5", 0, 4.5}, {"abc", 0, 0}, {"", 0, 0}, {"4294967296", 0, 0x1p32}}) {
        const auto variable = ProfileVariable::CreateNonPersistent("A", text);
        EXPECT_EQ(variable->asInt(), integer) << text;
        EXPECT_EQ(variable->asFloat(), real) << text;
    }
    const auto variable = ProfileVariable::CreateNonPersistent("A", 1 / 3.f);
    EXPECT_EQ(variable->asString(), "0.3333333");
    // Flag numbers wrap at 32, so 33 means bit 1, which has the value 2. The text "0.3333333"
    // counts as 0 before that, so no other bit is set.
    variable->SetFlag(33, true);
    EXPECT_EQ(variable->asInt(), 2);
    EXPECT_TRUE(variable->GetFlag(1));
    EXPECT_EQ(variable->timestamp(), 0u);
}

TEST_F(ProfileData, AVariableIsSharedAndTreatedAsItsPrefixSays) {
    Launch();
    const auto name = Client().AccessVariable("Name");
    EXPECT_EQ(Client().AccessVariable("Name", "first"), name);
    // A default fills a variable that has no value yet. "first" did so, and "second" comes too
    // late.
    EXPECT_EQ(Client().AccessVariable("Name", "second")->asString(), "first");
    EXPECT_THROW(name->SetString(std::string(2000, 'x')), std::length_error);
    EXPECT_EQ(name->asString(), "first");
    EXPECT_THROW(Client().AccessVariable("--"), std::invalid_argument);

    // "Old" is on the client's list of deprecated names, so the value set here is not kept and the
    // next access gets its own default.
    Client().AccessVariable("Old:1")->SetInt(1);
    EXPECT_EQ(Client().AccessVariable("Old:1", 5)->asInt(), 5);
    Client().AccessVariableRO("Rank:1")->SetInt(1);
    Client().AccessVariable("Flags:1")->SetInt(1);
    Rest();
    // One write for "Flags:1" is all that is sent. The deprecated and the read-only variable stay
    // local, and so does a mere default.
    EXPECT_EQ(Count("/variables/write"), 1);
    EXPECT_EQ(Count("/variables/set"), 0);

    Quit();
    // A variable must stay usable for those who still hold it after the client is gone.
    name->SetString("alone");
    EXPECT_EQ(name->asString(), "alone");
}

TEST_F(ProfileData, TheNewerValueWinsAndTiesGoToTheBackend) {
    struct Case {
        std::string name;
        int64_t remoteAge;  ///< milliseconds by which the backend's value is older
        std::string winner;
    };
    // Marks a variable that the backend does not have. It is not used as an age.
    constexpr int64_t kAbsent = 999;
    const Case cases[] = {{"Flags:older", 1, "local"}, {"Flags:newer", -1, "remote"},
                          {"Flags:tie", 0, "remote"},  {"Flags:absent", kAbsent, "local"},
                          {"Rank:older", 1, "remote"}, {"Rank:absent", kAbsent, ""}};
    Launch();
    // Keeps the local values from the backend, so that the two sides still differ when the next
    // launch merges them.
    Break("/variables/write");
    for (const auto& [name, age, winner] : cases) {
        Client().AccessVariable(name)->SetString("local");
        // An age of 1 dates the backend's value a millisecond before the local one, and -1 a
        // millisecond after it. The tie depends on the clock standing still in between.
        if (age != kAbsent) backend.SetVariable(ProfileId(), name, "remote", platform.clock.UnixMs() - age);
    }
    Rest();
    Quit();
    Break("");
    Launch();
    for (const auto& [name, age, winner] : cases) {
        EXPECT_EQ(Client().AccessVariable(name)->asString(), winner) << name;
        EXPECT_EQ(backend.Variables(ProfileId())[name]["value"].AsText(), winner) << name;
    }
}

TEST_F(ProfileData, AWriteInTheSameMillisecondAsTheOneInFlightIsSentToo) {
    Launch();
    std::promise<void> arrived;
    std::promise<void> rewritten;
    backend.Sabotage([&, held = false](const ServerRequest&) mutable {
        // Holds up the first request and lets later ones through. The promise may be fulfilled
        // just once, or it would throw.
        if (!std::exchange(held, true)) arrived.set_value(), rewritten.get_future().wait();
        return Fault::None;
    });
    const auto flags = Client().AccessVariable("Flags");
    flags->SetInt(1);
    arrived.get_future().wait();
    // Has the same timestamp as the value in flight, so the time alone cannot tell that there is
    // something new to send.
    flags->SetInt(2);
    rewritten.set_value();
    Rest();
    // The handler refers to promises that end with this test, while the backend outlives them, so
    // it has to be removed here.
    backend.Sabotage({});
    EXPECT_EQ(backend.Variables(ProfileId())["Flags"]["value"].AsInt(), 2);
}

TEST_F(ProfileData, ABatchedWriteDoesNotOvertakeAnOrderedOne) {
    Launch();
    std::promise<void> arrived;
    std::promise<void> written;
    backend.Sabotage([&, held = false](const ServerRequest&) mutable {
        if (!std::exchange(held, true)) arrived.set_value(), written.get_future().wait();
        return Fault::None;
    });
    Client().AccessVariable("Flags:1")->SetInt(1);
    arrived.get_future().wait();
    Client().AccessVariable("Name")->SetString("Ada");
    // Belongs to the batched kind, as does the request that is being held, while the name between
    // them is sent in order. The batch must wait for the name.
    Client().AccessVariable("Flags:2")->SetInt(1);
    written.set_value();
    Rest();
    backend.Sabotage({});
    const std::vector<std::string> paths = backend.Requests();
    EXPECT_THAT(std::vector(paths.end() - 2, paths.end()), ElementsAre("/variables/set", "/variables/write"));
}

TEST_F(ProfileData, AVariableThatTheBackendRefusesDoesNotHoldUpTheOthers) {
    Launch();
    Client().AccessVariable("")->SetInt(1);
    Relaunch();
    Client().AccessVariable("Flags")->SetInt(2);
    Rest();
    EXPECT_EQ(backend.Variables(ProfileId())["Flags"]["value"].AsInt(), 2);
}

TEST_F(ProfileData, NothingIsCachedAfterAFailedRead) {
    for (const auto& [path, file] : {std::pair("/variables/read", "Variables"), {"/varoint/read", "Varoint"}}) {
        Break(path);
        Launch();
        Client().AccessVariable("Flags", "default");
        // Asks for the cache to be written although the read may have failed. A file made now
        // would pass off defaults as the player's data at the next launch.
        Client().SaveVarointCache();
        Rest();
        EXPECT_FALSE(Client().ReadyForAction()) << path;
        Quit();
        EXPECT_FALSE(Files::Exists(File(file))) << path;
    }
}

TEST_F(ProfileData, ANewPlayerWithoutVariablesCanStartOffline) {
    // No variable is set here, so the offline launch depends on the empty state having been cached
    // as well.
    Launch();
    ASSERT_TRUE(Client().ReadyForAction());
    Quit();
    backend.Stop();
    Launch();
    EXPECT_TRUE(Client().ReadyForAction());
}

TEST_F(ProfileData, AFailedCacheWriteIsRetried) {
    Launch();
    for (const char* file : {"Varoint", "Variables"}) {
        // Gives 987657 for "Varoint" and 987659 for "Variables", so the second round cannot pass
        // on what the first one wrote.
        const int marker = 987650 + static_cast<int>(strlen(file));
        {
            const FailingDisk disk = Jam("write", file);
            Client().Varoint().LarkBucks = marker;
            Client().SaveVarointCache();
            Client().AccessVariable("Flags")->SetInt(marker);
            Rest();
            EXPECT_TRUE(disk.HasFailed());
        }
        // The jam ended with the block above. Nothing is changed again, so the marker gets into
        // the file only if the failed write is repeated.
        Pass();
        EXPECT_THAT(Files::Read(File(file)), HasSubstr(std::to_string(marker)));
    }
}

TEST_F(ProfileData, ABlockReadAheadOfTheQueueIsReadAgain) {
    Launch();
    for (const bool queueStuckAtLaunch : {false, true}) {
        const std::string profile = ProfileId();
        Break("/survey/submit");
        Submit("earns");
        Rest();
        Quit();
        // Without the cache, the launch has to read the block from the backend while the
        // transaction is still queued.
        Files::Remove(File("Varoint"));
        VarointData earned = backend.Block(profile);
        earned.LarkBucks += 50;
        // Plays the part of a transaction that earns 50: the backend's block changes at the moment
        // the survey arrives.
        const auto pay = [this, profile, earned](const ServerRequest& request) {
            if (request.path == "/survey/submit") backend.SetBlock(profile, earned);
            return Fault::None;
        };
        if (!queueStuckAtLaunch) backend.Sabotage(pay);
        Launch();
        EXPECT_TRUE(Client().ReadyForAction());
        const VarointData& block = Client().Varoint();
        // In the second round the survey stays stuck during the launch, so the client already has
        // the old block. It has to read it again once the queue moves, and the reference taken
        // above must show the new balance.
        if (queueStuckAtLaunch) backend.Sabotage(pay), Pass(), RunFrames();
        EXPECT_EQ(block.LarkBucks, earned.LarkBucks) << queueStuckAtLaunch;
    }
}

}  // namespace
}  // namespace hoplark
