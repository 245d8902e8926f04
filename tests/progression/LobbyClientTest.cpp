/*
 * Checks how the lobby client fetches the other players, keeps them in a cache file and copes with
 * odd replies. A request goes out at start-up, through Synchronize, or through SynchronizeSoft
 * once a minute has passed or another game was played. IsSynchronizing holds until the newest
 * request has ended, which Settle waits for. Some tests hand replies straight to TakeReply or
 * LoadJSON, so they need no request of their own.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "core/files/LoadStoreUtilities.h"
#include "platform/Files.h"
#include "progression/ProgressionTest.h"
#include "progression/players/LobbyClient.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

class LobbyClientTest : public ProgressionTest {
protected:
    static LobbyClient& Lobby() { return *LobbyClient::Instance(); }

    /// Starts the services and waits for the first answer.
    void Settle() {
        ASSERT_TRUE(RunUntil([] { return !Lobby().IsSynchronizing(); }));
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const LobbyPlayerInfo& info : Lobby().Players()) names.push_back(info.playerName);
        return names;
    }
};

TEST_F(LobbyClientTest, TheBackendsPlayersAreKeptForALaunchWithoutTheBackend) {
    Start();
    Settle();
    EXPECT_THAT(Names(), ElementsAre("Skye", "Marco", "Priya", "Jonah"));
    for (const LobbyPlayerInfo& info : Lobby().Players()) {
        EXPECT_FALSE(info.profile.IsNull());
        EXPECT_TRUE(info.character.bodywear) << info.playerName << " is dressed";
    }
    EXPECT_EQ(Lobby().Players()[3].lastGame, GameType::BasketBall) << "the game of Jonah's latest score";
    ASSERT_TRUE(Files::Exists(LobbyClient::PlayersCache()));

    // Stopped before the restart, so that the names can only come from the cache. Settle still
    // returns, because a failed request ends the wait as well.
    backend.Stop();
    Restart();
    Settle();
    EXPECT_THAT(Names(), ElementsAre("Skye", "Marco", "Priya", "Jonah")) << "from the cache";
}

TEST_F(LobbyClientTest, AVisitAsksAgainAfterAMinuteOrAnotherGame) {
    Start();
    Settle();
    const int asked = Count("/lobby/players");
    ASSERT_EQ(asked, 1);
    // Tells whether the soft call sent a request, by looking before any frame runs, and then waits
    // so that the next visit does not overlap with it.
    const auto visit = [&] {
        Lobby().SynchronizeSoft();
        const bool sent = Lobby().IsSynchronizing();
        EXPECT_TRUE(RunUntil([] { return !Lobby().IsSynchronizing(); }));
        return sent;
    };
    EXPECT_FALSE(visit()) << "at once, after the same game";
    Lobby().SetLastGame(GameType::BasketBall);
    EXPECT_TRUE(visit()) << "after another game";
    RunSeconds(30);
    EXPECT_FALSE(visit());
    // Well past the minute: the visits' own requests take game time too, more of it on a busy machine.
    RunSeconds(40);
    EXPECT_TRUE(visit()) << "after a minute";
    // Two of the four visits sent a request, the one after another game and the one after the
    // minute.
    EXPECT_EQ(Count("/lobby/players"), asked + 2);
}

TEST_F(LobbyClientTest, OnlyTheNewestRequestEndsTheWaitAndOnlyAListReplacesTheCache) {
    Start();
    Settle();
    // The hook spins until the test clears this flag while the test goes on running frames, so two
    // threads use it and it must be atomic.
    std::atomic<bool> hold = true;
    backend.Sabotage([&](const ServerRequest& request) {
        while (hold && request.path == "/lobby/players") std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Fault::None;
    });
    Lobby().Synchronize();
    Lobby().Synchronize();
    RunFrames(5);
    EXPECT_TRUE(Lobby().IsSynchronizing()) << "the first one's abort does not end the second's wait";
    // Cleared before the hook is taken away, so that requests held inside it can leave; the hook
    // refers to this local variable.
    hold = false;
    backend.Sabotage({});
    Settle();

    const Json kept = LoadStoreUtilities::LoadJSON(LobbyClient::PlayersCache());
    // Text in place of the list changes neither the cache nor the four players, while an empty
    // list further down is a proper answer and empties both.
    Lobby().TakeReply(Json::Object({{"players", "none"}}));
    EXPECT_EQ(LoadStoreUtilities::LoadJSON(LobbyClient::PlayersCache()), kept);
    EXPECT_EQ(Lobby().Players().size(), 4u);
    Lobby().TakeReply(Json::Object({{"players", Json::Array()}}));
    EXPECT_TRUE(Lobby().Players().empty());
    EXPECT_EQ(LoadStoreUtilities::LoadJSON(LobbyClient::PlayersCache())["players"].Size(), 0u);
}

TEST_F(LobbyClientTest, EntriesReadSafelyAndTheLocalPlayerNeverStandsAmongTheOthers) {
    Start();
    Settle();
    const std::string other = "5f1a2b3c4d5e6f7a8b9c0d1e";
    // The doubled braces are literal ones for fmt; {0} becomes the other player's id and {1} the
    // local player's own.
    const Json entries = Json::Parse(fmt::format(
        R"([{{"profile": "{0}", "playerName": "Kim", "lastGame": 3, "state": 2}},
            {{"profile": "{1}", "playerName": "Me", "lastGame": 1}},
            {{"profile": "not an id", "playerName": "Odd"}},
            {{"profile": "{0}", "lastGame": 7, "state": 9}},
            {{"profile": "{0}", "lastGame": "zoveze", "state": "x"}},
            {{"profile": "{0}", "lastGame": -1, "state": -1}},
            "junk"])",
        other, ProfileId()));
    Lobby().LoadJSON(Json::Object({{"players", entries}}));
    const std::vector<LobbyPlayerInfo>& players = Lobby().Players();
    ASSERT_EQ(players.size(), 7u);
    EXPECT_EQ(players[0].profile.ToString(), other);
    EXPECT_EQ(players[0].lastGame, GameType::BasketBall);
    EXPECT_EQ(players[0].state, LobbyPlayerState::HiFiveReceived);
    // The player's own entry and the one that is no object become placeholders with a null
    // profile. They are not removed, so the list keeps seven entries and the indexes of the reply.
    for (const size_t own : {1, 6}) {
        EXPECT_TRUE(players[own].profile.IsNull()) << own;
        EXPECT_EQ(players[own].playerName, "Zanbo") << own;
    }
    EXPECT_TRUE(players[2].profile.IsNull()) << "no place takes an entry without a good id";
    // A game or state that is too large, negative or text ends as Nb or None, and the rest of the
    // entry is kept.
    for (const size_t odd : {3, 4, 5}) {
        EXPECT_EQ(players[odd].lastGame, GameType::Nb) << odd;
        EXPECT_EQ(players[odd].state, LobbyPlayerState::None) << odd;
    }
    Lobby().LoadJSON(Json::Object({{"error", "busy"}}));
    EXPECT_EQ(Lobby().Players().size(), 7u) << "a reply without a list changes nothing";
}

TEST_F(LobbyClientTest, BeforeThereIsAProfileClientNothingIsAskedAndOneMadeLaterIsWaitedFor) {
    // Only a lobby client is loaded, without the scene that holds the profile client, so both
    // calls below must return without a request or a wait.
    Load("[{name: Lone, LobbyClient: {}}]");
    Lobby().Synchronize();
    Lobby().SynchronizeSoft();
    RunFrames(3);
    EXPECT_EQ(Count("/lobby/players"), 0) << "without a profile client there is nobody to ask";
    ASSERT_EQ(Lobby().Players().size(), 1u);
    EXPECT_TRUE(Lobby().Players()[0].profile.IsNull()) << "a placeholder, which no place takes";
    EXPECT_FALSE(Lobby().IsSynchronizing()) << "no answer to wait for";

    content.Provide("scenes/Client.yaml", kClientScene);
    // The lobby client's start-up is still waiting, so loading the profile client beside it is
    // enough to set off the request, with no further call of Synchronize.
    Scenes::Load("Client", LoadMode::Additive);
    world.Settle();
    Client().NoAuth();
    EXPECT_TRUE(RunUntil([this] { return Count("/lobby/players") == 1; }))
        << "the start-up asks once the profile client is there and ready";
    Settle();
    EXPECT_EQ(Lobby().Players().size(), 4u);
}

}  // namespace
}  // namespace hoplark
