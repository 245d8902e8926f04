/*
 * Tests the panel that shows a page's tagged posts, and the button that opens the page and may pay
 * a reward. ServePage loads a local web server with a feed, and Open then loads a scene whose feed
 * component fetches from it. Requests are answered while frames run, so the tests wait with
 * RunUntil before they look at posts, labels or the log. The last test needs no feed and works on
 * buttons in a scene of its own.
 */
#include "economy/EconomyTypes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "platform/AddressOpener.h"
#include "platform/Strings.h"
#include "social/SocialTypes.h"
#include "social/pagefeed/FacebookFeed.h"
#include "social/pagefeed/FacebookURL.h"
#include "support/TestWebServer.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

constexpr const char* kPageId = "1234567890123456";
constexpr const char* kAppId = "6543210987654321";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

/// The page feed's panel alone, against a web server that plays the social network.
class FacebookFeedTest : public WorldTest {
protected:
    FacebookFeedTest() {
        RegisterSocialTypes(TypeRegistry::Current());
        platform.http.SetExtraCaFile(server.CaFile());
        // Only the first entry spells out std::pair; the others take their type from it.
        for (const auto& [name, value] : {std::pair{"pageFeedId", kPageId},
                                          {"pageFeedAppId", kAppId},
                                          {"pageFeedAppSecret", kSecret},
                                          {"pageFeedVersion", "2.7"},
                                          {"pageFeedHashtag", "Bounce"}})
            platform.installation.Set(name, value);
        // The {0} stands for the version, so with "2.7" requests go to "/v2.7/", the path that
        // ServePage fills. It is set apart from the loop because it is a std::string and the pairs
        // hold character pointers.
        platform.installation.Set("pageFeedLink", server.Url("/v{0}/"));
    }

    void Open(const std::string& name = "Page") {
        // "Page" occurs once in the layout, as the root's name, so only that is replaced and a
        // test can open a second page under another name. The message and picture nodes keep
        // theirs.
        Load(Strings::Replace(R"([{name: Page, Canvas: {}, FacebookFeed: {message: ./Message, image: ./Picture},
            children: [{name: Picture, UiRect: {Anchor: top, Align: top, Size: [400, 200]}, Image: {}},
                       {name: Message, UiRect: {Anchor: top, Align: top, Size: [400, 100]}, Label: {RichText: false}}]}])",
                              "Page", name),
             name);
    }
    static FacebookFeed& Feed(const std::string& name = "Page") { return On<FacebookFeed>(name); }

    /// Posts "1" to "n": those in `tagged` carry the hashtag, and post i's photo is object "o<i>", a picture i wide.
    void ServePage(int posts, const std::function<bool(int)>& tagged) {
        // A post takes three replies: its entry in the feed, the object id of its photo, and the
        // picture itself. The width tells whose picture arrived. Call this before Open, and
        // override single replies after it, since serving a path again replaces its reply.
        Json data = Json::Array();
        for (int i = 1; i <= posts; ++i) {
            data.Add(Json::Object(
                {{"id", std::to_string(i)}, {"message", fmt::format("Post {}{}", i, tagged(i) ? " #Bounce!" : "")}}));
            // Doubled braces come out as single ones: post 3 is answered with {"id": "3",
            // "object_id": "o3"}.
            server.Serve(fmt::format("/v2.7/{}", i),
                         {.body = fmt::format(R"({{"id": "{}", "object_id": "o{}"}})", i, i)});
            server.Serve(fmt::format("/v2.7/o{}/picture", i), {.body = Bitmap(i, 1, {9, 9, 9, 255}).EncodePng()});
        }
        server.Serve(fmt::format("/v2.7/{}/feed", kPageId),
                     {.body = Json::Object({{"data", data}}).Write(), .contentType = "application/json"});
    }

    TestWebServer server;
};

TEST_F(FacebookFeedTest, TheFirstTenTaggedPostsInFeedOrderComeWithTheirPicturesBySignedRequests) {
    // Posts 2 and 4 carry no tag, so the ten taken are 1, 3 and 5 to 12. That is why the last id
    // is "12" and the second message is that of post 3.
    ServePage(20, [](int i) { return i != 2 && i != 4; });
    Open();
    ASSERT_TRUE(RunUntil([] { return Feed().IsReady(); }));
    FacebookFeed& feed = Feed();
    ASSERT_EQ(feed.Posts().size(), 10u);
    EXPECT_EQ(feed.Posts().front().Id(), "1");
    EXPECT_EQ(feed.Posts().back().Id(), "12") << "fifteen tagged, ten taken";
    EXPECT_EQ(On<Label>("Message").Text, "Post 1 #Bounce!");
    ASSERT_TRUE(feed.Posts()[0].picture);
    EXPECT_EQ(feed.Posts()[0].picture->Width(), 1);
    // Index 1 is the next post and index 8 the one before the last of ten. Both pictures come
    // without anyone having moved to those posts.
    ASSERT_TRUE(RunUntil([&] { return feed.Posts()[1].picture && feed.Posts()[8].picture; }))
        << "the next post and the one before last, ahead";
    // The argument is a step, not an index, and a step back from the first post stays there.
    feed.GoToPost(-1);
    EXPECT_EQ(feed.At(), 0u);
    feed.GoToPost(1);
    EXPECT_EQ(feed.At(), 1u);
    EXPECT_EQ(On<Label>("Message").Text, "Post 3 #Bounce!");

    // %7C is the escaped "|" between app id and secret. The token is the last parameter of every
    // request, so comparing the end of the target is enough.
    const std::string token = fmt::format("access_token={}%7C{}", kAppId, kSecret);
    size_t feeds = 0;
    for (const TestWebServer::Request& request : server.Requests()) {
        EXPECT_TRUE(request.target.ends_with(token)) << request.target;
        // Adds 1 for each request to the feed itself; photo requests begin with a post's id
        // instead.
        feeds += request.target.starts_with(fmt::format("/v2.7/{}/feed?", kPageId));
    }
    EXPECT_EQ(feeds, 1u) << "no further page of the feed";
    EXPECT_TRUE(std::ranges::any_of(server.Requests(),
                                    [](const auto& r) { return r.target.starts_with("/v2.7/3?fields=object_id&"); }));
    EXPECT_FALSE(Strings::Contains(log.Text(), kSecret));
    EXPECT_FALSE(Strings::Contains(log.Text(), kPageId));
}

TEST_F(FacebookFeedTest, TheDebugLogNeverHoldsTheAccessToken) {
    ServePage(6, [](int) { return true; });
    Open();
    // Switched on before the feed is ready, so that the log also covers requests made while it
    // loads.
    Feed().SetShowDebug(true);
    ASSERT_TRUE(RunUntil([] { return Feed().IsReady(); }));
    // The posts further on are asked for once the network has gone, and their failures are logged.
    server.Stop();
    // Two steps lead to posts whose photos were not fetched ahead, so new requests go out and
    // fail.
    Feed().GoToPost(1);
    Feed().GoToPost(1);
    ASSERT_TRUE(RunUntil([&] { return Strings::Contains(log.Text(), "a post's photo did not come"); }));
    const std::string text = log.Text();
    // "token=" would also give away a token that was logged in some altered form.
    for (const char* secret : {kSecret, kAppId, "token="}) EXPECT_FALSE(Strings::Contains(text, secret)) << secret;
}

TEST_F(FacebookFeedTest, APostWithoutAPhotoShowsItsMessageAloneAndAPageWithoutTaggedPostsIsNeverReady) {
    ServePage(2, [](int) { return true; });
    // Replaces the reply for post 1 with one that has no object id, so there is no picture to ask
    // for and the picture node is hidden.
    server.Serve("/v2.7/1", {.body = R"({"id": "1"})"});
    Open();
    ASSERT_TRUE(RunUntil([] { return Feed().IsReady(); }));
    EXPECT_FALSE(Feed().Posts()[0].picture);
    EXPECT_FALSE(Named("Picture").IsActive());

    // From here the same feed address answers with posts that lack the tag. Such a page ends up
    // settled, meaning it has stopped trying, but never ready.
    ServePage(3, [](int) { return false; });
    Open("Untagged");
    RunFrames();
    Feed("Untagged").ShowFeed();
    EXPECT_EQ(On<Label>("Message").Text, FacebookFeed::kLoading) << "opened before the page has answered";
    // Leaves time for the repeated tries. The count has to reach six, then the feed has to settle,
    // and three more seconds must not add a seventh request.
    RunSeconds(11);
    ASSERT_TRUE(RunUntil([&] {
        return std::ranges::count_if(server.Requests(),
                                     [](const auto& r) { return Strings::Contains(r.target, "/feed?"); }) >= 6;
    }));
    // The last try's answer may still be on its way; after it, no more tries.
    ASSERT_TRUE(RunUntil([] { return Feed("Untagged").IsSettled(); }));
    RunSeconds(3);
    EXPECT_EQ(
        std::ranges::count_if(server.Requests(), [](const auto& r) { return Strings::Contains(r.target, "/feed?"); }),
        6)
        << "one for the first page, five tries for the second";
    EXPECT_FALSE(Feed("Untagged").IsReady());
    EXPECT_TRUE(Feed("Untagged").IsSettled());
    EXPECT_EQ(On<Label>("Message").Text, FacebookFeed::kNoPosts) << "the open panel says that it gave up";
    // Opening the panel again after it gave up shows the same text and still no posts.
    Feed("Untagged").ShowFeed();
    EXPECT_TRUE(Feed("Untagged").Posts().empty());
    EXPECT_EQ(On<Label>("Message").Text, FacebookFeed::kNoPosts);
}

// Ids come from the network and are put into a path. Unescaped, "1/feed?x=1#y" would ask for
// another path with a parameter of its own, and everything after the "#", the token included,
// would not be sent.
TEST_F(FacebookFeedTest, IdsFromTheReplyAreEscapedInTheirRequestsPaths) {
    Open();
    RunFrames();
    const FacebookFeed& feed = Feed();
    const std::string base = server.Url("/v2.7/");
    EXPECT_TRUE(feed.PhotoAddress("12_34").starts_with(base + "12_34?fields=object_id&access_token="));
    EXPECT_TRUE(feed.PhotoAddress("1/feed?x=1#y").starts_with(base + "1%2Ffeed%3Fx%3D1%23y?fields=object_id&"))
        << feed.PhotoAddress("1/feed?x=1#y");
    // Dots stay as they are, but the slash becomes %2F, so "../o 1" remains one path segment and
    // cannot climb out of the version's folder.
    EXPECT_TRUE(feed.PictureAddress("../o 1").starts_with(base + "..%2Fo%201/picture?access_token="))
        << feed.PictureAddress("../o 1");
}

// A "#" anywhere in the text counts as having one, and an empty hashtag stays empty instead of
// becoming a lone "#".
TEST(FacebookFeedRules, TheHashtagGetsItsHashOnlyWhereItHasNone) {
    EXPECT_EQ(FacebookFeed::WithHash("Hoplark"), "#Hoplark");
    EXPECT_EQ(FacebookFeed::WithHash("Hop#lark"), "Hop#lark");
    EXPECT_EQ(FacebookFeed::WithHash(""), "");
}

// Like opens the address and marks the button as opening. Losing the focus is taken as the sign
// that the browser came up: it ends the opening and, where a handler is set, shows the reward.
TEST_F(FacebookFeedTest, ThePageButtonOpensTheBrowserAndShowsTheRewardOnlyWithAHandlerAfterAFocusLoss) {
    RegisterEconomyTypes(TypeRegistry::Current());
    platform.installation.Set("pageAddress", "https://example.test/ourpage");
    // The amount starts as "none", so a reward shown too early would be seen. Only "Paid" is
    // linked to the handler.
    Load(R"([{name: Ads, AdHandler: {rewardText: ./Amount}, children: [{name: Amount, Label: {Text: none}}]},
             {name: Like, Button: {}, FacebookURL: {}},
             {name: Paid, Button: {}, FacebookURL: {adHandler: /Ads}}])");
    const auto reward = [] { return On<Label>("Amount").Text; };
    for (const char* name : {"Like", "Paid"}) {
        SCOPED_TRACE(name);
        FacebookURL& like = On<FacebookURL>(name);
        like.Like();
        EXPECT_TRUE(like.opening);
        EXPECT_EQ(AddressOpener::Current().Opened().back(), "https://example.test/ourpage");
        // Gaining the focus without having lost it changes nothing, so both buttons are still
        // opening when the loop ends.
        like.OnFocus(true);
        EXPECT_TRUE(like.opening) << "back without leaving";
        EXPECT_EQ(reward(), "none");
    }
    On<FacebookURL>("Like").OnFocus(false);
    EXPECT_FALSE(On<FacebookURL>("Like").opening);
    EXPECT_EQ(reward(), "none") << "no handler, no reward";
    // Without a reward the button stays usable; the paid one is switched off below.
    EXPECT_TRUE(On<Button>("Like").Interactable);

    On<FacebookURL>("Paid").OnFocus(false);
    EXPECT_EQ(reward(), fmt::format("+{}", FacebookURL::kReward));
    EXPECT_FALSE(On<Button>("Paid").Interactable) << "paid once";
    EXPECT_FALSE(FacebookURL::checkPackageAppIsPresent(FacebookURL::kAppPackage));
}

}  // namespace
}  // namespace hoplark
