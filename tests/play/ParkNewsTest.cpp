/*
 * Meets the help desk twice, once with the backend answering and once with the game pointed at an
 * address that gives no news. The first visit pages through the whole panel and compares it with
 * the feed behind it; the second checks that the offer stays away while the hall's boards carry
 * on. Both wait for the feed to settle before asking at the desk, so that a missing offer cannot
 * just mean news still on its way.
 */
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/GameFeed.h"
#include "lobby/parks/LocalTweet.h"
#include "platform/Strings.h"
#include "play/LobbyVisit.h"
#include "progression/scores/LobbyRanking.h"

namespace hoplark {
namespace {

constexpr const char* kNewsQuestion = "There is news from the park! Want to see?";
constexpr const char* kOffline = "backendUrl=https://127.0.0.1:1";

/// The park's news, which the help desk offers, played with the mouse.
class ParkNews : public LobbyVisit {
protected:
    // These helpers look their nodes up afresh on each call, so nothing is held over from one
    // launch to the next.
    static Node& Panel() { return *Named("News").At("Panel"); }
    static Node& PostPicture() { return *Named("News").At("Panel/Body/Picture"); }
    static Button& Arrow(std::string_view name) {
        return *Named("News").At(fmt::format("Panel/Body/{}", name))->Get<Button>();
    }
    static std::string PostText() { return Named("News").At("Panel/Body/Message")->Get<Label>()->Text; }

    /// Walks up to the help desk and talks Momo through, "No" to every offer, until the news is offered or the talk
    /// ends. Whether it was offered.
    bool AskAtTheHelpDesk() {
        driver->PointWithMouse(true);
        WalkTo(Point("Helpdesk").WalkPosition);
        driver->Tap("TalkHelpdesk");
        UIManager& manager = *Named("UI").Get<UIManager>();
        driver->WaitUntil([&] { return manager.IsDialogueActive(); }, "Momo");
        // The bound turns a talk that goes round in circles into a plain "not offered" after 40
        // lines.
        for (int lines = 0; lines < 40 && manager.IsDialogueActive(); ++lines) {
            driver->WaitForText(manager.CurrentText());
            // Returns before any tap, so the question is still open and the caller gives the
            // answer.
            if (manager.CurrentText() == kNewsQuestion) return true;
            // The talk may end during the wait for its text, and then there is no button left to
            // tap.
            if (!manager.IsDialogueActive()) break;
            driver->Tap(driver->Offers("ButtonNo") ? "ButtonNo" : "ButtonNext");
            driver->Wait(0.3f);
        }
        return false;
    }
};

TEST_F(ParkNews, TheHelpDeskOffersTheNewsAndThePanelPagesThroughPostsWithPictures) {
    Open();
    ASSERT_TRUE(AskAtTheHelpDesk());
    driver->Tap("ButtonYes");
    driver->WaitUntil([] { return Panel().IsActive(); }, "the news");
    driver->Wait(1);
    Picture("news-first.png");
    const Driver::Stats open = driver->Measure();
    EXPECT_LT(open.triangles, 60000);
    EXPECT_LT(open.draws, 200);
    // Kept with the test's results as well, so the figures can be followed while they are still
    // under the limits.
    RecordProperty("news-draws", open.draws);
    RecordProperty("news-triangles", open.triangles);

    const GameFeed& feed = *GameFeed::Instance();
    const std::vector<std::string> order = feed.PostOrder();
    ASSERT_GE(order.size(), 11u) << "the park's posts and ten of the brand's";
    EXPECT_EQ(order[0], "l0");
    EXPECT_EQ(PostText(), feed.GetPost(0)->Message());
    EXPECT_TRUE(PostPicture().IsActive());

    // No wrap-around: the arrow that leads past an end is greyed, and takes no tap.
    EXPECT_FALSE(Arrow("PreviousPost").Interactable) << "greyed at the first post";
    EXPECT_TRUE(Arrow("NextPost").Interactable);
    // Starts with the first post, as the loop begins at the second. Eleven posts must leave eleven
    // texts here; a post shown twice in place of another would leave ten.
    std::set<std::string> seen{PostText()};
    for (size_t nr = 1; nr < order.size(); ++nr) {
        driver->Tap("NextPost");
        // Posts without a picture settle too, so this wait also ends for them.
        driver->WaitUntil([&] { return feed.GetPost(nr)->IsSettled(); }, "the post's picture");
        driver->Wait(0.3f);
        // Stops at the first tap that does not move on by exactly one, as every later comparison
        // would be off as well.
        ASSERT_EQ(feed.At(), nr);
        EXPECT_EQ(PostText(), feed.GetPost(nr)->Message());
        EXPECT_EQ(PostPicture().IsActive(), feed.GetPost(nr)->picture != nullptr) << nr;
        seen.insert(PostText());
        if (nr == 1) Picture("news-second.png");
        if (!feed.GetPost(nr)->picture) Picture("news-text-only.png");
    }
    EXPECT_EQ(seen.size(), order.size());
    // The park's picture has the name of one of the brand's, and each post still shows its own.
    const Feedpost& park = *feed.GetPost(0);
    const Feedpost* namesake = nullptr;
    for (size_t nr = 1; nr < order.size(); ++nr) {
        const Feedpost& post = *feed.GetPost(nr);
        // Same file name but another location: pictures kept by file name alone would give both
        // posts the same pixels, which the comparison below rules out.
        if (post.location != park.location && post.FileName("jpg") == park.FileName("jpg")) namesake = &post;
    }
    ASSERT_TRUE(namesake && park.picture && namesake->picture);
    EXPECT_NE(namesake->picture->Pixels(), park.picture->Pixels()) << park.FileName("jpg");
    // The bare "<" has to come through as a character and not as the start of markup.
    EXPECT_TRUE(seen.contains("We <3 our jumpers. Thank you for a bouncy year!")) << "as plain text";
    EXPECT_EQ(feed.At(), order.size() - 1);
    EXPECT_TRUE(Arrow("PreviousPost").Interactable);
    EXPECT_FALSE(Arrow("NextPost").Interactable) << "greyed at the last post";
    Picture("news-last.png");

    driver->Tap("Close");
    driver->WaitUntil([] { return !Panel().IsActive(); }, "the news to close");
    // Answers whatever is left of the talk once the panel has gone.
    TalkThrough();
    // Beside the desk, the tweet board signs the park's messages with the park's own name.
    driver->WaitUntil([] { return Named("NameLine").Child(0)->Get<Label>()->Text == "@Hoplark Mile High"; },
                      "the park's messages");
    Picture("news-tweets.png");
}

TEST_F(ParkNews, WithTheServerStoppedTheNewsIsNotOfferedAndTheTweetBoardKeepsItsText) {
    Open();
    // Ends the first game before the next is launched. That visit has made the player a known one,
    // which is why the check-in below is the one for coming back.
    driver.reset();
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    options.platform.settings = {kOffline};
    Driver& game = Launch("Lobby", options);
    game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
    game.WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
    CheckInAgain(game);
    game.WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "the intro");
    WaitForTheNews(game);
    EXPECT_FALSE(AskAtTheHelpDesk());
    // The score board goes on turning, its curtain rolling off again each time.
    const LobbyRanking& board = *Named("ScoreBoard").Get<LobbyRanking>();
    // Adds up the game seconds spent turning, in steps of 0.1: a curtain seen in 15 steps counts
    // as 1.5. The loop outlasts one switch by two seconds, so a turn must show, while a curtain
    // that stayed on would go on adding towards the limit.
    float covered = 0;
    for (float waited = 0; waited < LobbyRanking::kSwitchSeconds + 2; waited += 0.1f) {
        covered += board.changing ? 0.1f : 0;
        game.Wait(0.1f);
    }
    EXPECT_GT(covered, 0) << "it turned";
    EXPECT_LT(covered, 4);
    // The loop may stop in the middle of a turn, so the curtain is waited for before the text is
    // read.
    game.WaitUntil([&] { return !board.changing; }, "the board's curtain");
    EXPECT_FALSE(Strings::Contains(board.textOverlay->Text, "\u2122"));
    EXPECT_FALSE(Panel().IsActive());
    // The feed has settled by giving up, which is not the same as being ready.
    EXPECT_FALSE(GameFeed::Instance()->IsReady());
    // Searches switched-off nodes too, so the board is found whether or not it is showing.
    EXPECT_TRUE(Scenes::Find<LocalTweet>(Include::Inactive)->Tweets().empty());
    EXPECT_EQ(Named("MessageLine").Child(0)->Get<Label>()->Text, "Welcome! News from your park shows up here.");
    Picture("news-offline.png");
}

}  // namespace
}  // namespace hoplark
