/*
 * Exercises the news panel against a small web server: how it picks and orders posts, fetches and
 * keeps their pictures, retries a feed that does not come, and tells the help desk that there is
 * news. A test first serves a feed and its pictures, then calls Open to load the panel, and waits
 * until the feed is ready or has failed often enough. Pictures may still be loading when the feed
 * is ready, so tests that look at all of them also wait on AllSettled. The last two tests need no
 * scene and check the panel's static rules for names, addresses and shapes.
 */
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/dialogue/DialogueDataManager.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/flow/UILogic.h"
#include "lobby/parks/GameFeed.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "support/TestWebServer.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

// The picture's place in the scene, twice as wide as it is high. A post of 2 by 1 fills it
// exactly, which is why ServeFeed uses that shape by default.
constexpr Vec2 kBox{400, 200};

/// The news panel alone, reading its feeds from a web server of the test's.
class GameFeedTest : public WorldTest {
protected:
    // The types, the certificate and the address must be known before Open loads a scene. The
    // feed's link ends in a slash, and "G/feed.json" follows it for the brand's news.
    GameFeedTest() {
        RegisterLobbyTypes(TypeRegistry::Current());
        platform.http.SetExtraCaFile(server.CaFile());
        platform.installation.Set("feedLink", server.Url("/"));
    }

    /// `more` goes before the panel in the scene.
    void Open(const std::string& name = "News", const std::string& more = "") {
        // Doubled braces are literal ones for fmt. `more` lands straight before the panel, so it
        // must end with its own comma. requestSeconds is 1 so that a request that hangs gives up
        // soon, and the name serves both the node and the load, so a second panel in one test gets
        // a name of its own.
        Load(fmt::format(
                 R"([{}{{name: {}, Canvas: {{}}, GameFeed: {{message: ./Message, image: ./Picture, requestSeconds: 1}},
            children: [{{name: Picture, UiRect: {{Anchor: top, Align: top, Size: [{}, {}]}}, Image: {{}}}},
                       {{name: Message, UiRect: {{Anchor: top, Align: top, Size: [400, 100], Offset: [0, -220]}},
                         Label: {{RichText: false}}}},
                       {{name: PreviousPost, Button: {{}}}}, {{name: NextPost, Button: {{}}}}]}}])",
                 more, name, kBox.x, kBox.y),
             name);
    }
    static GameFeed& Feed(const std::string& name = "News") { return On<GameFeed>(name); }

    /// Every post, by name, with a picture of its own of this size unless `fields` says otherwise.
    void ServeFeed(const std::string& location, const std::vector<std::pair<std::string, std::string>>& posts) {
        Json document = Json::Object();
        for (const auto& [name, fields] : posts) {
            // Empty fields stand for a picture named after the post: "a1" gets "a1.png" at 2 by 1.
            Json post = Json::Parse(
                fields.empty() ? fmt::format(R"({{"jpg": "{}.png", "width": 2, "height": 1}})", name) : fields);
            // Set after parsing, so every post has a message whatever its fields say, and the
            // tests can tell posts apart by it.
            post.Set("message", "News " + name);
            document.Set(name, post);
        }
        server.Serve("/" + location + "/feed.json", {.body = document.Write(), .contentType = "application/json"});
    }
    void ServePicture(const std::string& path, int width, int height) {
        server.Serve(path, {.body = Bitmap(width, height, {255, 200, 0, 255}).EncodePng()});
    }
    size_t RequestsFor(std::string_view path) const {
        // Counts exact matches of the request's target, so the tests can tell a picture asked for
        // once from one asked for again or not at all.
        return std::ranges::count_if(server.Requests(), [&](const auto& request) { return request.target == path; });
    }
    // True for a feed without posts as well, so wait for IsReady before or together with it.
    bool AllSettled(const GameFeed& feed) const {
        for (size_t nr = 0; nr < feed.PostOrder().size(); ++nr) {
            if (!feed.GetPost(nr)->IsSettled()) return false;
        }
        return true;
    }

    TestWebServer server;
};

TEST_F(GameFeedTest, TwelveBrandPostsGiveTheTenGreatestNamesInByteOrderWithPicturesKeptForTheNextVisit) {
    std::vector<std::pair<std::string, std::string>> posts;
    // In byte order capitals come before small letters, so from the greatest down the names run z,
    // b0, a8 to a1, Z, B9. Ten are kept, and the last two drop out.
    for (const char* name : {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "B9", "b0", "Z", "z"}) {
        posts.emplace_back(name, "");
        ServePicture(fmt::format("/G/feed/{}.png", name), 8, 4);
    }
    ServeFeed("G", posts);
    Open();
    ASSERT_TRUE(RunUntil([] { return Feed().IsReady(); }));
    GameFeed& feed = Feed();
    // PostOrder holds places on the page and not the names of posts: "g0" is the first of the
    // brand's posts, here the one named "z".
    EXPECT_EQ(feed.PostOrder(), (std::vector<std::string>{"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9"}))
        << "no park locator: the brand's news alone";
    std::vector<std::string> names;
    for (size_t nr = 0; nr < 10; ++nr) names.push_back(feed.GetPost(nr)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "b0", "a8", "a7", "a6", "a5", "a4", "a3", "a2", "a1"}))
        << "capitals sort before small letters";
    // One past the last post gives nothing rather than another post.
    EXPECT_FALSE(feed.GetPost(10));

    feed.ShowFeed();
    EXPECT_TRUE(feed.FeedShown());
    EXPECT_EQ(On<Label>("Message").Text, "News z");
    EXPECT_TRUE(Named("Picture").IsActive());
    EXPECT_THAT(UiRect::AreaOf(Named("Picture")).Size(), IsNear(Vec2(400, 200)));
    const auto arrows = [] {
        return std::pair{On<Button>("PreviousPost").Interactable, On<Button>("NextPost").Interactable};
    };
    EXPECT_EQ(arrows(), std::pair(false, true)) << "the first post: only onwards";
    // A step back from the first post leaves the panel where it is.
    feed.MovePost(-1);
    EXPECT_EQ(feed.At(), 0u);
    // The checks on pictures and their copies further down need every download to have ended.
    ASSERT_TRUE(RunUntil([&] { return AllSettled(feed); }));
    feed.MovePost(1);
    EXPECT_EQ(arrows(), std::pair(true, true));
    // From post 1, eight steps reach post 9 and the ninth must stay there.
    for (int i = 0; i < 9; ++i) feed.MovePost(1);
    EXPECT_EQ(feed.At(), 9u);
    EXPECT_EQ(arrows(), std::pair(true, false)) << "the last post: only back";
    for (size_t nr = 0; nr < 10; ++nr) {
        EXPECT_TRUE(feed.GetPost(nr)->picture) << nr;
        EXPECT_TRUE(Files::Exists(dataFolder / "newsfeed" / "G" / (feed.GetPost(nr)->name + ".png"))) << nr;
        EXPECT_EQ(RequestsFor("/G/feed/" + feed.GetPost(nr)->name + ".png"), 1u) << "asked for once";
    }
    EXPECT_EQ(RequestsFor("/G/feed/Z.png"), 0u) << "the posts cut off";

    // Next visit, with the pictures gone from the web: the copies stand in.
    for (const auto& [name, fields] : posts) server.Serve(fmt::format("/G/feed/{}.png", name), {.status = 404});
    Open("Again");
    ASSERT_TRUE(RunUntil([] { return Feed("Again").IsReady() && Feed("Again").GetPost(9)->IsSettled(); }));
    for (size_t nr = 0; nr < 10; ++nr) EXPECT_TRUE(Feed("Again").GetPost(nr)->picture) << nr;
    // The one request is that of the first visit, so the second took its copy without asking the
    // web.
    EXPECT_EQ(RequestsFor("/G/feed/z.png"), 1u);
}

TEST_F(GameFeedTest, APictureThatFailsEndsItsPostWithoutOneUncachedAndTheRestStillLoad) {
    // The first letters fall from f to a because the greatest name comes first, so the posts keep
    // this order as numbers 0 to 5. Numbers 0 to 3 must fail, each in its own way, and 4 and 5
    // must load.
    ServeFeed("G", {{"f-hangs", ""},
                    {"e-missing", ""},
                    {"d-not-a-picture", ""},
                    {"c-escapes", R"({"jpg": "../../Host.profile", "width": 1, "height": 1})"},
                    {"b-no-height", R"({"jpg": "tall.png", "width": 3, "height": 0})"},
                    {"a-good", ""}});
    // Never answered, so this post settles when the panel's own limit of one second ends the
    // request.
    server.Serve("/G/feed/f-hangs.png", {.hangs = true});
    server.Serve("/G/feed/d-not-a-picture.png", {.body = "<html>sorry</html>"});
    ServePicture("/G/feed/tall.png", 100, 200);
    ServePicture("/G/feed/a-good.png", 8, 4);
    Open();
    GameFeed& feed = Feed();
    ASSERT_TRUE(RunUntil([&] { return feed.IsReady() && AllSettled(feed); }, 20));
    const auto post = [&](size_t nr) { return feed.GetPost(nr); };
    // Besides having no picture, a failed post must say so in pictureFailed and leave no file
    // behind, or the next visit would find a copy that is no picture.
    for (size_t nr : {0, 1, 2, 3}) {
        EXPECT_FALSE(post(nr)->picture) << post(nr)->name;
        EXPECT_TRUE(post(nr)->pictureFailed) << post(nr)->name;
        EXPECT_FALSE(Files::Exists(dataFolder / "newsfeed" / "G" / (post(nr)->name + ".png"))) << post(nr)->name;
    }
    // The name leads out of the feed's folder. No request with that path may reach the server, and
    // no file of that name may appear in the data folder.
    EXPECT_EQ(RequestsFor("/G/feed/../../Host.profile"), 0u);
    EXPECT_FALSE(Files::Exists(dataFolder / "Host.profile"));
    ASSERT_TRUE(post(4)->picture);
    EXPECT_TRUE(post(5)->picture);

    feed.ShowFeed();
    EXPECT_FALSE(Named("Picture").IsActive()) << "a post without a picture shows its message alone";
    EXPECT_EQ(On<Label>("Message").Text, "News f-hangs");
    // Four steps from post 0 lead past the failed ones to "b-no-height".
    for (int i = 0; i < 4; ++i) feed.MovePost(1);
    EXPECT_EQ(feed.At(), 4u);
    EXPECT_TRUE(Named("Picture").IsActive());
    // The file is 100 by 200, so at the box's height of 200 it is 100 wide. The post's own width
    // of 3 plays no part once its height is 0.
    EXPECT_THAT(UiRect::AreaOf(Named("Picture")).Size(), IsNear(Vec2(100, 200)))
        << "height 0: the picture's own shape, at the box's full height";
}

TEST_F(GameFeedTest, TheDebugLogNamesNoAddressOfTheFeeds) {
    ServeFeed("G", {{"b-missing", ""}, {"a-good", ""}});
    ServePicture("/G/feed/a-good.png", 8, 4);
    Open();
    Feed().SetShowDebug(true);
    ASSERT_TRUE(RunUntil([&] { return Feed().IsReady() && AllSettled(Feed()); }, 20));
    const std::string text = log.Text();
    // Shows that the log does speak of the failed picture, without which the two checks below
    // would pass on an empty log.
    EXPECT_THAT(text, testing::HasSubstr("a news picture")) << "the missing picture is logged";
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(server.Url("/"))));
    EXPECT_THAT(text, testing::Not(testing::ContainsRegex("(token|key)=")));
}

TEST_F(GameFeedTest, AFeedThatNeverComesIsTriedFiveTimesAndTheNewsIsNeverReady) {
    // Counts over the whole log, so the second panel's five failures bring the number to 10.
    const auto failures = [&] {
        const std::vector<std::string> lines = Strings::Split(log.Text(), '\n');
        return std::ranges::count_if(
            lines, [](const std::string& line) { return Strings::Contains(line, "the news did not come"); });
    };
    server.Serve("/G/feed.json", {.status = 404});
    Open();
    ASSERT_TRUE(RunUntil([&] { return failures() == 5; }));
    // Two more seconds give a sixth try the time to show itself.
    RunSeconds(2);
    EXPECT_EQ(RequestsFor("/G/feed.json"), 5u);
    EXPECT_FALSE(Feed().IsReady());

    // With the server stopped there is no answer at all, where before there was a 404. The number
    // of tries must be the same.
    server.Stop();
    Open("Offline");
    ASSERT_TRUE(RunUntil([&] { return failures() == 10; })) << "each try ends";
    RunSeconds(2);
    EXPECT_EQ(failures(), 10);
    EXPECT_FALSE(Feed("Offline").IsReady());
    EXPECT_TRUE(Feed("Offline").PostOrder().empty());
    // Nothing is expected of these two calls except that they cope with a feed that has no posts.
    Feed("Offline").ShowFeed();
    Feed("Offline").MovePost(1);
}

TEST_F(GameFeedTest, ALocatorThatFindsNoParkLeavesTheBrandsNewsAlone) {
    ServeFeed("G", {{"a", ""}});
    ServePicture("/G/feed/a.png", 2, 1);
    InstallLobby(world);
    Open("News", "{name: Parks, HoplarkLocalizer: {}}, ");
    ASSERT_FALSE(HoplarkLocalizer::Instance()->FoundLocalHoplark());
    int frames = 0;
    // The comma operator counts a frame each time the condition is asked and then gives IsReady as
    // the answer.
    ASSERT_TRUE(RunUntil([&] { return ++frames, Feed().IsReady(); }, 20));
    // Sixty frames to a second, so the panel must have held back its news for at least
    // kParkSeconds.
    EXPECT_GE(frames, 60 * GameFeed::kParkSeconds) << "it waited for the park";
    EXPECT_EQ(Feed().PostOrder(), std::vector<std::string>{"g0"});
}

TEST_F(GameFeedTest, NewsThatComesAfterATalkAtTheHelpDeskIsOfferedAtTheNextAndNotAgainOnceShown) {
    using LobbyGlobals::kNothingNew;
    ServeFeed("G", {{"a", ""}});
    // The hanging picture delays IsReady, which gives the test a time in which the news is known
    // to be late.
    server.Serve("/G/feed/a.png", {.hangs = true});
    InstallLobby(world);
    content.Provide("talk/globals.yaml", content.ReadFile("dialogue/globals.yaml"));
    content.Provide("talk/speakers.yaml", "[Pip]");
    Open("News", "{name: UI, UILogic: {}}, ");
    DialogueSystem::Initialize();
    DialogueDataManager::Initialize("talk");
    UILogic& logic = On<UILogic>("UI");
    // An ASSERT, because with a feed that was ready already the first check would not be about
    // late news.
    ASSERT_FALSE(Feed().IsReady()) << "the picture hangs until its request gives up";
    logic.CheckWhatsNew();
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kNothingNew)) << "nothing to offer yet";

    ASSERT_TRUE(RunUntil([] { return Feed().IsReady(); }, 20));
    // The dialogue's global is brought up to date by this call, so it has to be made again before
    // each look at it.
    logic.CheckWhatsNew();
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kNothingNew)) << "the late news is offered";

    logic.ShowWhatsNew();
    EXPECT_TRUE(Feed().FeedShown());
    logic.CheckWhatsNew();
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kNothingNew)) << "shown news is not offered again";
}

TEST(GameFeedRules, PageOrderNamesSchemeAndPictureShapes) {
    // Local and brand posts take turns, local first, until one kind runs out; the rest of the
    // other follows. Three local and one of the brand give l0, g0, l1, l2.
    EXPECT_EQ(GameFeed::MakeList(3, 1), (std::vector<std::string>{"l0", "g0", "l1", "l2"}));
    EXPECT_EQ(GameFeed::MakeList(0, 2), (std::vector<std::string>{"g0", "g1"}));
    for (const char* plain : {"a.png", "news-1_B.jpg", "x"}) EXPECT_TRUE(GameFeed::IsPlainName(plain)) << plain;
    // Refused are the empty name, a leading dot, either slash, a blank and a percent sign, which
    // could stand for an escaped character.
    for (const char* bad : {"", ".hidden", "../a.png", "a/b.png", "Host profile", "a\\b", "%2e%2e"})
        EXPECT_FALSE(GameFeed::IsPlainName(bad)) << bad;
    EXPECT_EQ(GameFeed::SecureScheme("http://host/a.png?next=http://x"), "https://host/a.png?next=http://x");
    EXPECT_EQ(GameFeed::SecureScheme("https://host/http:a.png"), "https://host/http:a.png");
    // The first argument is width over height. At 4 the box's width of 400 sets the height to 100;
    // at 1 the height of 200 sets the width to 200; 0 means an unknown shape and takes the whole
    // box.
    EXPECT_THAT(NewsPage::Fit(4, {400, 200}), IsNear(Vec2(400, 100))) << "wider than the box";
    EXPECT_THAT(NewsPage::Fit(1, {400, 200}), IsNear(Vec2(200, 200))) << "narrower";
    EXPECT_THAT(NewsPage::Fit(0, {400, 200}), IsNear(Vec2(400, 200)));
}

TEST(GameFeedRules, AKtxAddressIsReadAsKtxAndFallsBackToAPlainPicture) {
    LogCapture log;
    const std::string png = Bitmap(3, 2, {1, 2, 3, 255}).EncodePng();
    // The ending counts in capitals and with a query behind it. The bytes are those of a PNG, so
    // reading them as KTX fails with a line in the log, and they are then read as a plain picture.
    const Asset<Texture> fallback = GameFeed::LoadImage("https://host/a.KTX?v=2", png);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->Width(), 3);
    EXPECT_THAT(log.Text(), testing::HasSubstr("This is not a KTX"));
    EXPECT_FALSE(GameFeed::LoadImage("https://host/a.png", "not a picture")) << "no blank stand-in";
}

}  // namespace
}  // namespace hoplark
