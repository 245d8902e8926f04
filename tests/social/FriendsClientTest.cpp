#include <future>
#include "avatar/AvatarTypes.h"

#include "backend/BackendTest.h"
#include "backend/protocol/ContactHash.h"
#include "core/files/LoadStoreUtilities.h"
#include "economy/EconomyTypes.h"
#include "social/SocialTypes.h"
#include "social/friends/Contacts.h"
#include "social/friends/FriendsClient.h"
#include "support/DirectPlayer.h"
#include "support/FailingDisk.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using State = LobbyPlayerState;

/// An answer offline comes as soon as the connection is refused, well within two seconds.
constexpr int64_t kSoonFrames = 120;

/// Another player on the same backend.
class OtherPlayer : public DirectPlayer {
public:
    using DirectPlayer::DirectPlayer;

    DatabaseObjectId Id() const { return DatabaseObjectId::Parse(Profile()); }
    /// In this player's friends list, by name.
    State StateOf(const std::string& name) {
        const Json reply = Get("/friends/list");
        for (const Json& entry : reply["list"].Items()) {
            if (entry["playerName"].AsText() == name) return LobbyPlayerStateFrom(entry["state"].AsInt());
        }
        return State::None;
    }
};

/// Holds back the backend's answers until it is opened, or until it goes.
class Gate {
public:
    ~Gate() { Open(); }
    std::shared_future<void> Released() { return released_.get_future().share(); }
    void Open() {
        if (!open_) open_ = true, released_.set_value();
    }

private:
    std::promise<void> released_;
    bool open_ = false;
};

/// What a callback was given.
struct Answer {
    bool called = false;
    std::string error;
    std::vector<std::string> names;
    std::vector<State> states;
};

class FriendsClientTest : public BackendTest {
protected:
    FriendsClientTest() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterSocialTypes(TypeRegistry::Current());
    }

    /// The profile client and the friends client, started and settled.
    void Start() {
        Load(std::string(kClientScene) + "- {template: services/Products}\n- {name: Friends, FriendsClient: {}}\n");
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Friends().IsReady(); }));
        Settle();
    }
    void Restart() {
        Named("Friends").DestroyNow();
        Quit();
        Start();
    }
    /// Lets requests and their answers go through.
    void Settle() {
        for (int i = 0; i < 3; ++i) Pass(), RunFrames(2);
    }
    static FriendsClient& Friends() { return *FriendsClient::Instance(); }
    static Component& Host() { return Friends(); }

    FriendsClient::ListCallback Into(Answer& answer) {
        return [&answer](const std::exception* error, const FriendsPlayerList& list) {
            answer = {true, error ? error->what() : "", {}, {}};
            for (const auto& entry : list)
                answer.names.push_back(entry->playerName), answer.states.push_back(entry->state);
        };
    }
    Answer Await(const std::function<void(FriendsClient::ListCallback)>& operation) {
        Answer answer;
        operation(Into(answer));
        EXPECT_TRUE(RunUntil([&] { return answer.called; }, 20));
        return answer;
    }
    Answer List() {
        return Await([](auto callback) { Friends().List(Host(), std::move(callback)); });
    }
    Answer Search(const std::string& name) {
        return Await([&](auto callback) { Friends().Search(Host(), name, std::move(callback)); });
    }
    uint32_t IntegrityKey() const { return static_cast<uint32_t>(platform.installation.Integer("integrityKey")); }
    /// None if it answered with an error.
    std::optional<FriendsPlayerInfo> Info(const DatabaseObjectId& profile) {
        std::optional<FriendsPlayerInfo> info;
        bool called = false;
        Friends().Info(Host(), profile, [&](const std::exception* failure, const FriendsPlayerInfo& page) {
            called = true;
            if (!failure) info = page;
        });
        EXPECT_TRUE(RunUntil([&] { return called; }, 20));
        return info;
    }
    /// Past the list's freshness.
    void Later() { platform.clock.Advance(std::chrono::milliseconds(FriendsClient::kListFreshMs + 1000)); }
};

TEST_F(FriendsClientTest, TwoPlayersFindEachOtherAndHighFiveIntoFriends) {
    Start();
    Client().AccessVariable("PlayerName")->SetString("Pippa");
    OtherPlayer rowan(backend, IntegrityKey(), "Rowan");

    // A newcomer finds the greeters' high fives waiting.
    Answer list = List();
    EXPECT_EQ(list.error, "");
    EXPECT_THAT(list.names, ElementsAre("Luna", "Skye"));
    EXPECT_THAT(list.states, ElementsAre(State::HiFiveReceived, State::HiFiveReceived));

    EXPECT_THAT(Search("R").names, IsEmpty());  // too short to search by
    Answer found = Search("ROW");
    EXPECT_THAT(found.names, ElementsAre("Rowan"));
    EXPECT_THAT(found.states, ElementsAre(State::None));

    // The high five shows at once, and the other player sees it waiting.
    const DatabaseObjectId rowanId = rowan.Id();
    Answer sent = Await([&](auto callback) { Friends().Request(Host(), rowanId, std::move(callback)); });
    EXPECT_THAT(sent.names, ElementsAre("Luna", "Skye", "Rowan"));
    EXPECT_EQ(Friends().ProfileState(rowanId), State::HiFiveSent);
    Settle();
    EXPECT_EQ(rowan.StateOf("Pippa"), State::HiFiveReceived);

    // One back makes both friends, whichever way the client learns it.
    rowan.Transact("/friends/request", "friend=" + ProfileId());
    Later();
    list = List();
    EXPECT_THAT(list.names, ElementsAre("Rowan", "Luna", "Skye"));
    EXPECT_EQ(list.states[0], State::HiFiveComplete);
    EXPECT_EQ(rowan.StateOf("Pippa"), State::HiFiveComplete);

    // A high five to a friend leaves the friendship as it is.
    Await([&](auto callback) { Friends().Request(Host(), rowanId, std::move(callback)); });
    EXPECT_EQ(Friends().ProfileState(rowanId), State::HiFiveComplete);

    // Answering a greeter with a high five back, at once and on the backend.
    const DatabaseObjectId skye = Friends().ListCache()[2]->profile;
    Await([&](auto callback) { Friends().Request(Host(), skye, std::move(callback)); });
    EXPECT_EQ(Friends().ProfileState(skye), State::HiFiveComplete);

    // Declining ends it both ways.
    Await([&](auto callback) { Friends().Reject(Host(), rowanId, std::move(callback)); });
    EXPECT_EQ(Friends().ProfileState(rowanId), State::None);
    Settle();
    EXPECT_EQ(rowan.StateOf("Pippa"), State::None);
    Later();
    list = List();
    EXPECT_THAT(list.names, ElementsAre("Skye", "Luna"));
    EXPECT_THAT(list.states, ElementsAre(State::HiFiveComplete, State::HiFiveReceived));
}

// On a disk that takes no transaction, a high five or a refusal changes nothing: the answer comes with the list as it
// was, the failure is logged, and the backend never hears of it.
TEST_F(FriendsClientTest, WhatCannotBeQueuedOnAFullDiskChangesNothing) {
    Start();
    Client().AccessVariable("PlayerName")->SetString("Pippa");
    OtherPlayer rowan(backend, IntegrityKey(), "Rowan");
    const DatabaseObjectId rowanId = rowan.Id();
    ASSERT_THAT(List().names, ElementsAre("Luna", "Skye"));
    ASSERT_THAT(Search("ROW").names, ElementsAre("Rowan"));
    const DatabaseObjectId luna = Friends().ListCache()[0]->profile;
    {
        const FailingDisk full([](std::string_view operation, const Files::Path& file) {
            return operation == "write" && file.filename().string().starts_with("Transaction.");
        });
        const Answer sent = Await([&](auto callback) { Friends().Request(Host(), rowanId, std::move(callback)); });
        EXPECT_THAT(sent.names, ElementsAre("Luna", "Skye"));
        Await([&](auto callback) { Friends().Reject(Host(), luna, std::move(callback)); });
        EXPECT_TRUE(full.HasFailed());
    }
    EXPECT_EQ(Friends().ProfileState(rowanId), State::None);
    EXPECT_EQ(Friends().ProfileState(luna), State::HiFiveReceived);
    EXPECT_THAT(log.Text(), HasSubstr("A friend's /friends/request could not be queued"));
    EXPECT_THAT(log.Text(), HasSubstr("A friend's /friends/reject could not be queued"));
    Settle();
    EXPECT_EQ(rowan.StateOf("Pippa"), State::None);
}

TEST_F(FriendsClientTest, APlayersPageComesFromTheBackend) {
    Start();
    OtherPlayer rowan(backend, IntegrityKey(), "Rowan");
    rowan.Transact("/friends/request", "friend=" + ProfileId());
    backend.SetVariable(rowan.Profile(), "HomeBase", "HLSF", 1);
    rowan.Get("/friends/list");  // seen now

    std::optional<FriendsPlayerInfo> info = Info(rowan.Id());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->profile, rowan.Id());
    EXPECT_EQ(info->playerName, "Rowan");
    EXPECT_EQ(info->homeBase, "HLSF");
    EXPECT_EQ(info->level, 1);
    EXPECT_EQ(info->highFiveReceived, 2);  // from the greeters
    EXPECT_GT(info->loginTimestamp, 0u);
    EXPECT_FALSE(info->character.bodywear);

    // A sample player is dressed, has played, and has been given the newcomer's high five back.
    ASSERT_THAT(List().names, ElementsAre("Luna", "Rowan", "Skye"));
    const DatabaseObjectId skye = Friends().ListCache()[2]->profile;
    Await([&](auto callback) { Friends().Request(Host(), skye, std::move(callback)); });
    Settle();
    info = Info(skye);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->playerName, "Skye");
    EXPECT_TRUE(info->character.bodywear);
    EXPECT_EQ(info->favouriteGameType, GameType::DezodEdod);
    EXPECT_EQ(info->favouriteScore, 3900);
    EXPECT_EQ(info->highFiveReceived, 1);
    EXPECT_GT(info->loginTimestamp, 0u) << "a sample player was seen a while ago, as real players are";

    // Nobody's page is an error, not an empty page.
    DatabaseObjectId nobody;
    nobody.Generate();
    EXPECT_FALSE(Info(nobody));
}

TEST_F(FriendsClientTest, TheDebugLogShowsTheRequestsButNeverTheDeviceKey) {
    Start();
    Client().SetShowDebug(true);
    Friends().SetShowDebug(true);
    OtherPlayer rowan(backend, IntegrityKey(), "Rowan");
    std::string query;
    Client().AppendDeviceKey(query);
    const std::string key = query.substr(query.find("key=") + 4);
    ASSERT_FALSE(key.empty()) << query;

    EXPECT_EQ(List().error, "");
    EXPECT_THAT(Search("Row").names, ElementsAre("Rowan"));
    Settle();
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("/friends/list?")) << "the requests are logged";
    EXPECT_THAT(text, Not(HasSubstr("key=" + key)));
    EXPECT_THAT(text, Not(testing::ContainsRegex("(token|key)=[[:alnum:]%]")));
}

TEST_F(FriendsClientTest, OfflineEveryAnswerComesAtOnceWithTheErrorAndTheCache) {
    Start();
    OtherPlayer rowan(backend, IntegrityKey(), "Rowan");
    ASSERT_THAT(List().names, SizeIs(2));
    const DatabaseObjectId rowanId = rowan.Id();
    backend.Stop();

    // Within its freshness the list needs nobody; after it, the error comes with the cached list.
    EXPECT_EQ(List().error, "");
    Later();
    const int64_t asked = Time::Frame();
    Answer list = List();
    EXPECT_LT(Time::Frame() - asked, kSoonFrames);
    EXPECT_THAT(list.error, Not(IsEmpty()));
    EXPECT_THAT(list.names, ElementsAre("Luna", "Skye"));
    Answer found = Search("Rowan");
    EXPECT_THAT(found.error, Not(IsEmpty()));
    EXPECT_THAT(found.names, IsEmpty());
    std::optional<FriendsPlayerInfo> info;
    Friends().Info(Host(), rowanId, [&](const std::exception* failure, const FriendsPlayerInfo& page) {
        EXPECT_NE(failure, nullptr);
        info = page;
    });
    ASSERT_TRUE(RunUntil([&] { return info.has_value(); }, 20));
    EXPECT_EQ(info->playerName, "Jumper");
    EXPECT_TRUE(info->profile.IsNull());

    // The next launch, still offline, shows the list of the last one.
    Restart();
    EXPECT_THAT(Friends().ListCache(), SizeIs(2));
    list = List();
    EXPECT_THAT(list.error, Not(IsEmpty()));
    EXPECT_THAT(list.names, ElementsAre("Luna", "Skye"));

    // Back online, the high fives made offline reach the backend.
    Await([&](auto callback) { Friends().Request(Host(), rowanId, std::move(callback)); });
    backend.Start();
    Settle();
    EXPECT_EQ(rowan.StateOf("Jumper"), State::HiFiveReceived);
}

Contact Person(std::vector<std::string> emails, std::vector<std::string> phones = {}) {
    Contact contact;
    for (std::string& email : emails) contact.Emails.push_back({std::move(email), ""});
    for (std::string& phone : phones) contact.Phones.push_back({std::move(phone), ""});
    return contact;
}

TEST(ContactHashesTest, AreTheHeadsOfTheDigestsOfTrimmedLowerCaseValuesOnceEach) {
    const std::vector<std::string> hashes = FriendsClient::ContactHashes(
        {Person({" Ann.Bounce@Example.COM\t", "ann.bounce@example.com"}, {"+1 555 0100"}), Person({}, {"15550100"})},
        7);
    EXPECT_THAT(hashes,
                ElementsAre("2d513df14dc4408c66fc13cf", "f642d53145217c86fd7d0082", "15971dde2ad694826c38977d"));
    EXPECT_EQ(ContactHash("ÉLISE@example.com"), ContactHash("élise@example.com")) << "capitals beyond ASCII too";

    // Up to the limit all go, in order; past it, a fair draw leaves some out.
    std::vector<Contact> many;
    for (int i = 0; i < 65; ++i) many.push_back(Person({fmt::format("p{}@example.com", i)}));
    std::vector<std::string> all;
    for (const Contact& contact : many) all.push_back(ContactHash(contact.Emails[0].Address));
    const std::vector<Contact> sixtyFour(many.begin(), many.begin() + 64);
    EXPECT_EQ(FriendsClient::ContactHashes(sixtyFour, 7), std::vector(all.begin(), all.begin() + 64));
    std::set<std::string> leftOut;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::vector<std::string> drawn = FriendsClient::ContactHashes(many, seed);
        ASSERT_THAT(drawn, SizeIs(FriendsClient::kMaxUploadedContacts));
        std::ranges::sort(drawn);
        EXPECT_EQ(std::ranges::unique(drawn).end(), drawn.end());
        for (const std::string& hash : all) {
            if (!std::ranges::binary_search(drawn, hash)) leftOut.insert(hash);
        }
    }
    EXPECT_GT(leftOut.size(), 50u);  // of 65, over 400 draws
}

TEST_F(FriendsClientTest, RowsThatNameNobodyAreLeftOut) {
    LoadStoreUtilities::StoreJSON(
        FriendsClient::ListCacheFile(),
        Json::Parse(R"({"list": [{"profile": "0123456789abcdef01234567", "state": 9, "playerName": "Kept"},
                                  {"profile": "", "playerName": "Empty"}, {"profile": "0123", "playerName": "Short"},
                                  {"profile": "0123456789abcdefghijklmn"}, 5, {"playerName": "None"}]})"));
    Start();
    ASSERT_THAT(Friends().ListCache(), SizeIs(1));
    EXPECT_EQ(Friends().ListCache()[0]->playerName, "Kept");
    EXPECT_EQ(Friends().ListCache()[0]->state, State::None);
}

TEST_F(FriendsClientTest, TheAddressBookFindsSamplePlayersFirst) {
    const Files::Path book = platform.data.Path() / "book.vcf";
    Files::Replace(book, "BEGIN:VCARD\nFN:Priya\nEMAIL:PRIYA@example.com\nEND:VCARD\n");
    platform.installation.Set("contactsFile", book.string());
    Start();
    // The client's start asked for them once.
    ASSERT_TRUE(RunUntil([] { return !Friends().SuggestCache().empty(); }));
    EXPECT_EQ(Count("/friends/connect"), 1);
    EXPECT_EQ(Friends().SuggestCache()[0]->playerName, "Priya");
    EXPECT_TRUE(Files::Exists(FriendsClient::SuggestCacheFile()));

    // Within a minute the same come from memory, and the book is not read again.
    Files::Remove(book);
    Answer again = Await([](auto callback) { Friends().Suggest(Host(), std::move(callback)); });
    EXPECT_EQ(again.names[0], "Priya");
    EXPECT_EQ(Count("/friends/connect"), 1);

    // Later, with no book, the suggestions are those of the park and the sample players.
    platform.clock.Advance(std::chrono::milliseconds(FriendsClient::kSuggestFreshMs + 1000));
    Answer later = Await([](auto callback) { Friends().Suggest(Host(), std::move(callback)); });
    EXPECT_EQ(later.error, "");
    EXPECT_THAT(later.names, SizeIs(20));
    EXPECT_EQ(later.names[0], "Skye") << "the first of the sample players";
    EXPECT_EQ(Count("/friends/connect"), 2);
}

TEST_F(FriendsClientTest, ASilentAddressBookStillGivesSuggestions) {
    class Silent : public Contacts::Bridge {
        void LoadInformation(Node&) override {}
        std::vector<uint8_t> GetContact(int) override { return {}; }
    };
    Contacts::Current().SetBridge(std::make_shared<Silent>());
    Start();
    ASSERT_TRUE(RunUntil([] { return !Friends().SuggestCache().empty(); }, 20));
    EXPECT_EQ(Count("/friends/connect"), 1);
}

TEST_F(FriendsClientTest, AListThatCannotBeKeptIsAskedForAgain) {
    Start();
    ASSERT_THAT(List().names, SizeIs(2));
    OtherPlayer rowan(backend, IntegrityKey(), "Rowan");
    rowan.Transact("/friends/request", "friend=" + ProfileId());
    Later();
    {
        const FailingDisk disk([](std::string_view, const Files::Path& path) {
            return path.filename() == FriendsClient::ListCacheFile().filename();
        });
        Answer failed = List();
        EXPECT_THAT(failed.error, Not(IsEmpty()));
        EXPECT_THAT(failed.names, SizeIs(2));
    }
    const int asked = Count("/friends/list");
    EXPECT_THAT(List().names, SizeIs(3));
    EXPECT_EQ(Count("/friends/list"), asked + 1);
    EXPECT_THAT(Friends().ListCache(), SizeIs(3));

    // Two searches at once: the second is told that the first is under way, while a list is not: it is the
    // backend that answers it, once the profile client, which sends one request at a time, has the search's answer.
    Gate gate;
    backend.Hold("/friends/search", gate.Released());
    Answer first, second, list;
    Friends().Search(Host(), "Row", Into(first));
    Friends().Search(Host(), "Luna", Into(second));
    EXPECT_TRUE(second.called);
    EXPECT_EQ(second.error, "Profile request is already in progress");
    Later();
    const int listed = Count("/friends/list");
    Friends().List(Host(), Into(list));
    RunFrames(30);
    EXPECT_FALSE(list.called) << "neither refused as busy nor answered from the cache";
    EXPECT_FALSE(first.called) << "the search is still held";
    gate.Open();
    ASSERT_TRUE(RunUntil([&] { return first.called && list.called; }));
    EXPECT_THAT(first.names, ElementsAre("Rowan"));
    EXPECT_EQ(list.error, "");
    EXPECT_THAT(list.names, SizeIs(3));
    EXPECT_EQ(Count("/friends/list"), listed + 1);
}

TEST_F(FriendsClientTest, SuggestionsThatCannotBeKeptAreAskedForAgain) {
    Start();
    ASSERT_TRUE(RunUntil([] { return !Friends().SuggestCache().empty(); }));
    const auto suggest = [this] {
        return Await([](auto callback) { Friends().Suggest(Host(), std::move(callback)); });
    };
    platform.clock.Advance(std::chrono::milliseconds(FriendsClient::kSuggestFreshMs + 1000));
    {
        const FailingDisk disk([](std::string_view, const Files::Path& path) {
            return path.filename() == FriendsClient::SuggestCacheFile().filename();
        });
        Answer failed = suggest();
        EXPECT_THAT(failed.error, Not(IsEmpty()));
        EXPECT_THAT(failed.names, SizeIs(20)) << "the suggestions from before";
    }
    const int asked = Count("/friends/suggest");
    EXPECT_EQ(suggest().error, "");
    EXPECT_EQ(Count("/friends/suggest"), asked + 1) << "the failed pass left the old ones stale";
    EXPECT_EQ(suggest().error, "");
    EXPECT_EQ(Count("/friends/suggest"), asked + 1) << "a kept pass makes them fresh";
}

}  // namespace
}  // namespace hoplark
