#include "platform/AddressOpener.h"
#include "play/PlayTest.h"
#include "social/pagefeed/FacebookFeed.h"
#include "social/pagefeed/FacebookURL.h"

namespace hoplark {
namespace {

/// The brand page's posts in the showroom, read from the game's own backend and paged by taps.
struct PageFeed : PlayTest {};

TEST_F(PageFeed, TheShowroomsPanelPagesThroughTheTaggedPostsAndItsButtonOpensThePage) {
    Driver& game = Launch("Showroom");
    EXPECT_FALSE(Named("Like").Get<FacebookURL>()->adHandler) << "nothing pays for a visit to the page";
    // The button answers at once; the posts follow when the page has answered.
    game.Tap("OpenPageFeed");
    game.WaitUntil([] { return Named("PageFeed").At("Panel")->IsActive(); }, "the panel");
    game.WaitUntil([] { return Named("PageFeed").Get<FacebookFeed>()->IsReady(); }, "the page's posts");
    game.WaitForText("Court of the week: the big one in Bayside! #Hoplark");
    game.Wait(0.5f);
    EXPECT_TRUE(Named("PageFeed").At("Panel/Body/Picture")->IsActive());
    EXPECT_FALSE(game.Shows("Happy holidays from all of us.")) << "no hashtag";
    game.Tap("NextPost");
    game.WaitForText("Meet the crew who keep the nets tight. #Hoplark");
    game.Tap("NextPost");
    game.WaitForText("Opening hours for New Year's Eve: 9 to 6. #Hoplark");
    EXPECT_FALSE(Named("PageFeed").At("Panel/Body/Picture")->IsActive()) << "a post without a photo";
    game.Tap("PreviousPost");
    game.WaitForText("Meet the crew");
    game.Tap("Visit our page");
    game.Wait(0.3f);
    EXPECT_EQ(AddressOpener::Current().Opened().back(), "https://hoplark.app/page");
    game.Tap("Close");
    game.WaitUntil([] { return !Named("PageFeed").At("Panel")->IsActive(); }, "the panel to close");
}

}  // namespace
}  // namespace hoplark
