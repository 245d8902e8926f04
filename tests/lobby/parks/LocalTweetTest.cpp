/*
 * Puts the park's message board in a scene with the locator and checks what it shows when the
 * backend has messages, when it has none and when the board has no client to ask with. StandBy
 * launches the profile, places the device near a park and loads the board, and returns once the
 * park is found. Handle and Message then read the board's two lines, and the tests move time on to
 * watch them turn.
 */
#include "backend/BackendTest.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/parks/LocalTweet.h"
#include "platform/Strings.h"
#include "social/SocialTypes.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

// Kilometres in one degree of latitude. Adding 1 / 111.19493, about 0.009 degrees, to a park's
// latitude gives a place 1 km north of it.
constexpr float kKmPerDegree = 111.19493f;
constexpr Vec2 kRiverside{30.2616f, -97.7583f};  ///< the Austin park, which has no handle of its own

/// The park board in a scene with the locator, asking the backend.
struct LocalTweetTest : BackendTest {
    LocalTweetTest() {
        RegisterLobbyTypes(TypeRegistry::Current());
        RegisterSocialTypes(TypeRegistry::Current());
        InstallLobby(world);
        platform.installation.Set("tweetHost", backend.Url());
    }

    /// The board stands 1 km from the park; `board` is the scene's rest.
    void StandBy(Vec2 park, const std::string& board) {
        // The position is set before the scene loads, because the locator starts with the scene
        // and looks for its park from there.
        Launch();
        platform.installation.Set("devicePosition", fmt::format("{},{}", park.x + 1 / kKmPerDegree, park.y));
        Load("[{name: Parks, HoplarkLocalizer: {}}, " + board + "]");
        ASSERT_TRUE(RunUntil([] { return HoplarkLocalizer::Instance()->FoundLocalHoplark(); }));
    }

    // Both readers take the first child under a line's node, so a board written out by hand needs
    // that same shape.
    static std::string Handle() { return Named("NameLine").Child(0)->Get<Label>()->Text; }
    static std::string Message() { return Named("MessageLine").Child(0)->Get<Label>()->Text; }

    static constexpr const char* kBoard = "{name: Board, template: lobby/TweetBoard}";
    static constexpr const char* kWelcome = "Welcome! News from your park shows up here.";
};

TEST_F(LocalTweetTest, TheBrandsTwelveMessagesTurnEveryTenSecondsAndOnlyTheFirstTenComeRound) {
    StandBy(kRiverside, kBoard);
    ASSERT_TRUE(RunUntil([] { return Message() != kWelcome; }));
    EXPECT_EQ(Handle(), "@Hoplark Parks") << "the brand's name, for a park without a handle";
    // Moves the readings to the middle of a message's ten seconds, so that none falls on the
    // moment of change.
    RunSeconds(5);
    std::vector<std::string> shown;
    // Twenty-two readings ten seconds apart cover the ten messages twice and two more.
    for (int i = 0; i < 22; ++i, RunSeconds(10)) shown.push_back(Message());
    EXPECT_THAT(shown[0], HasSubstr("Socks on, smiles on!"));
    EXPECT_EQ(shown[4], "Bounce with a friend today! Two smiles are better than one.") << "URL escapes decoded";
    EXPECT_EQ(std::set(shown.begin(), shown.begin() + 10).size(), 10u);
    // Reading 10 must equal reading 0. If the eleventh and twelfth messages took part, the round
    // would be twelve long and this would fail.
    for (int i = 10; i < 22; ++i) EXPECT_EQ(shown[i], shown[i % 10]) << i;
    EXPECT_EQ(On<LocalTweet>("Screen").Tweets().size(), 10u);
}

TEST_F(LocalTweetTest, WithoutMessagesTheBoardKeepsWhatTheSceneWroteOnIt) {
    // A backup name that yields no messages, so that neither the park nor the brand has something
    // to show.
    platform.installation.Set("tweetBackupUser", "NoSuchHandle");
    // The debug switch makes the client log its count, which is how the test knows that the answer
    // has come and was empty.
    StandBy(kRiverside,
            "{name: Board, template: lobby/TweetBoard, change: {Client: {TwitterAPI: {_showDebug: true}}}}");
    ASSERT_TRUE(RunUntil([&] { return Strings::Contains(log.Text(), "TwitterAPI : 0 tweets"); }));
    // Longer than one turn of ten seconds, so a board that changed its text on the turn would be
    // caught.
    RunSeconds(11);
    EXPECT_EQ(Handle(), "@Hoplark");
    EXPECT_EQ(Message(), kWelcome);
}

TEST_F(LocalTweetTest, WithoutAClientTheBoardAsksNothingAndStaysAsItIs) {
    StandBy(kRiverside, R"({name: Board, LocalTweet: {}, children: [
        {name: NameLine, children: [{name: Text, WorldText: {Text: "@Us"}}]},
        {name: MessageLine, children: [{name: Text, WorldText: {Text: Hello}}]}]})");
    RunSeconds(12);
    EXPECT_EQ(Handle(), "@Us");
    EXPECT_EQ(Message(), "Hello");
    // The locator also talks to this backend, so the test looks for paths under /1.1/ and not for
    // an empty list of requests.
    for (const std::string& path : backend.Requests()) EXPECT_FALSE(path.starts_with("/1.1/")) << path;
}

}  // namespace
}  // namespace hoplark
