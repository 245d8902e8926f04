/*
 * Drives the lobby's stamp card against a profile and a test backend, and checks when a stamp is
 * due, what it pays, which circles carry marks and where the circles lie. Begin loads a scene with
 * the card switched off, puts the count and the device's flags in place and then switches the card
 * on, so it must come before anything that asks the card for its state. Stamp then presses a
 * circle and waits until the card has closed again. The count lives in a profile variable and the
 * choice of circles in the device's stored settings, and several tests turn on how these two are
 * brought together. Where money is paid, the local block is also compared with the server's.
 */
#include "lobby/missions/StampCardDynamic.h"

#include <optional>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/missions/MissionsTest.h"
#include "lobby/missions/StampCardCircle.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/StoredSettings.h"
#include "support/TestWebServer.h"

namespace hoplark {
namespace {

constexpr int kStamps = 7;  // the backend's tuning
// LarkBucks for an ordinary stamp and for the one that fills the card. The tests add them to the
// balance read before the stamp, so they have to agree with what the backend pays.
constexpr int kDaily = 10, kComplete = 50;

/// The lobby's stamp card on its screen, started once the profile holds the count a test gives it.
class StampCard : public MissionsTest {
protected:
    static StampCardDynamic& Card() { return On<StampCardDynamic>("Card"); }
    static std::shared_ptr<ProfileVariable> Counter() { return Variable(StampCardDynamic::kCounter); }
    // The stored setting that remembers one circle, counted from 0: circle 4 is kept under
    // "StampEnabled4".
    static std::string Flag(int circle) { return fmt::format("StampEnabled{}", circle); }

    /// The count, stamped `hoursAgo`, or never; the circles that this device remembers as stamped; and fields of the
    /// card over its template's.
    void Begin(std::optional<int> count, int64_t hoursAgo = 0, const std::vector<int>& flags = {},
               const std::string& card = "{}") {
        // Doubled braces come out of fmt as single ones, and the one plain pair takes `card`,
        // whose default "{}" is an empty map of fields. kClients is joined on outside the format
        // call, so its text is not read as a format string. The card is inactive here because the
        // count and the flags below must be in place before it starts.
        Enter(std::string(kClients) + fmt::format(R"(
- {{name: Sounds, template: audio/SoundPool, with: {{sounds: [{{id: Stamp, audioFile: effects/Stamp}}]}}}}
- name: Screen
  Canvas: {{}}
  children: [{{name: Card, active: false, template: lobby/StampCard, StampCardDynamic: {}}}]
)",
                                                  card),
              {});
        // Without a count the variable is not written at all, which differs from a written 0. The
        // time is set back by whole hours: 16 hours before noon is eight in the evening of the day
        // before.
        if (count) Client().WriteVariable(*Counter(), std::to_string(*count), Now() - hoursAgo * kHourMs);
        for (const int circle : flags) StoredSettings::Current().SetInt(Flag(circle), 1);
        // Switching the card on comes last, after the counter and the flags. The ASSERT that
        // follows ends this helper alone when it fails, and the calling test runs on.
        Named("Card").SetActive(true);
        // The day is judged once the vault can take the rewards.
        ASSERT_TRUE(RunUntil([] { return Card().StampTime() != 0; }, 10));
        RunFrames(2);
    }
    /// Stamps a circle by its button, and lets the card close.
    void Stamp(int circle) {
        // The press goes straight to the circle's StampCardCircle and not through its Button, so a
        // test can press a circle whose button is locked and see what the card itself does.
        Card().Circles().at(circle)->Get<StampCardCircle>()->Press();
        // Long enough for a full card, which holds its prize up for kPrizeSeconds before it
        // closes. An ordinary stamp gets the same wait, and the tenth of a second keeps the check
        // off the last moment of the closing.
        RunSeconds(StampCardDynamic::kPrizeSeconds + 2 * StampCardDynamic::kCloseSeconds + 0.1f);
        Rest();
    }
    static bool Locked(int circle) { return !Card().Circles().at(circle)->Get<Button>()->Interactable; }
    static bool StampSounds() { return SoundPoolManager::GetInstance()->isPlaying("Stamp"); }
    // Turns the card's flag for each circle into the indexes of the stamped ones, in rising order:
    // true, false, true gives 0 and 2.
    static std::vector<int> Stamped() {
        std::vector<int> stamped;
        for (size_t i = 0; i < Card().StampEnabled().size(); ++i)
            if (Card().StampEnabled()[i]) stamped.push_back(static_cast<int>(i));
        return stamped;
    }
};

// One row of the day table: the count and the age of its last write go in, and `due` and
// `restarted` are what the card must make of them.
struct Day {
    const char* name;
    // Empty means that the counter was never written. A written 0 is a card that has been started
    // again and is not yet stamped.
    std::optional<int> count;
    int64_t hoursAgo;  ///< before noon
    bool due;
    bool restarted;
};

class StampDay : public StampCard, public testing::WithParamInterface<Day> {};

// The card, the dialogue's global and the creation of the circles must all give the same answer,
// so each is held against the same `due`.
TEST_P(StampDay, TheDayOfTheLastStampDecidesWhetherAStampIsDueAndWhetherTheCardStartsAgain) {
    const Day& day = GetParam();
    Begin(day.count, day.hoursAgo);
    EXPECT_EQ(Card().AllowStamp(), day.due);
    EXPECT_EQ(DialogueSystem::GetGlobalBoolean(StampCardDynamic::kStampWaiting), day.due);
    EXPECT_EQ(Card().CardIsCreated(), day.due);
    if (day.restarted) {
        // A restart writes 0 to the profile even when nothing was there before, as in the row
        // NeverStamped. That write takes the millisecond before StampTime, so the stamp that
        // follows is the later write of the two.
        EXPECT_EQ(Counter()->value(), "0");
        EXPECT_EQ(static_cast<int64_t>(Counter()->timestamp()), static_cast<int64_t>(Card().StampTime()) - 1)
            << "written now, and the next stamp a millisecond later";
    } else if (day.count) {
        // A card that goes on keeps its count, whether or not a stamp is due today.
        EXPECT_EQ(Counter()->asInt(), *day.count);
    }
    if (!day.due) {
        // A card with nothing to stamp does not open, or the dialogue that asked would wait for ever.
        Card().ShowCard({});
        RunSeconds(1.5f);
        EXPECT_FALSE(Named("Card").At("Panel")->IsActive());
    }
}

// With noon as the starting point, 16 hours ago is 20:00 yesterday, 40 hours ago is 20:00 two days
// ago and 1 hour ago is 11:00 today. A count of 0 written today still leaves a stamp due, since a
// restart is no stamp. The names become parts of test names, so they must be unique and hold
// letters and digits alone.
INSTANTIATE_TEST_SUITE_P(, StampDay,
                         testing::Values(Day{"NeverStamped", std::nullopt, 0, true, true},
                                         Day{"ThreeOfSevenAtEightYesterday", 3, 16, true, false},
                                         Day{"AFullCardYesterday", kStamps, 16, true, true},
                                         Day{"TwoDaysAgo", 3, 40, true, true}, Day{"StampedToday", 2, 1, false, false},
                                         Day{"StartedAgainToday", 0, 1, true, false}),
                         [](const testing::TestParamInfo<Day>& info) { return std::string(info.param.name); });

TEST_F(StampCard, AStampPaysTheDailyRewardOnceAndTheBackendCountsIt) {
    Begin(std::nullopt);
    // Read before the stamp, so that the checks below are about the difference and do not depend
    // on what the profile starts with.
    const int bucks = Block().LarkBucks;
    Card().ShowCard({});
    RunSeconds(StampCardDynamic::kOpenSeconds);
    EXPECT_TRUE(Named("Card").At("Panel")->IsActive());
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(StampCardDynamic::kStampWaiting)) << "cleared as it is shown";
    // Circle 4 on an empty card: the count goes to 1 while the mark stays on the circle that was
    // pressed, so count and position are kept apart.
    Stamp(4);
    EXPECT_EQ(Counter()->value(), "1");
    EXPECT_EQ(Counter()->timestamp(), Card().StampTime()) << "after the restart's write";
    EXPECT_EQ(Block().LarkBucks, bucks + kDaily);
    EXPECT_EQ(Stamped(), std::vector<int>{4});
    EXPECT_EQ(Card().Stamps().size(), 1u);
    EXPECT_EQ(StoredSettings::Current().GetInt(Flag(4)), 1) << "kept on the device";
    EXPECT_FALSE(Named("Card").At("Panel")->IsActive()) << "closed by itself";

    // Another circle, or the same again, the same day: nothing.
    Stamp(5);
    Stamp(4);
    EXPECT_EQ(Counter()->value(), "1");
    EXPECT_EQ(Block().LarkBucks, bucks + kDaily);
    EXPECT_EQ(Stamped(), std::vector<int>{4});
    // Compares the whole block, so a reward booked on one side alone would show here even if the
    // local balance looked right.
    EXPECT_EQ(ServerBlock(), LocalBlock()) << "the backend paid the same";
}

TEST_F(StampCard, TheStampThatFillsTheCardPaysThePrizeAloneAndBurstsThePrizeCircle) {
    // Six stamps with no flags on the device mark circles 0 to 5, which leaves circle 6 as the one
    // to press.
    Begin(kStamps - 1, 16);
    const int bucks = Block().LarkBucks;
    Stamp(kStamps - 1);
    EXPECT_EQ(Counter()->asInt(), kStamps);
    EXPECT_EQ(Block().LarkBucks, bucks + kComplete) << "the prize instead of the daily reward";
    EXPECT_TRUE(Items().IsOwned(214)) << "the card's prize to wear";
    EXPECT_TRUE(On<Animator>("Prize").GetBool("RecieveGift"));
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(StampCardDynamic::kCardFull)) << "for the help desk's own line";
    EXPECT_EQ(On<Label>("GiftAmounts").Text, "+50 LarkBucks\n+50 XP") << "all that the prize pays, beside the hood";
    EXPECT_EQ(ServerBlock(), LocalBlock());
}

TEST_F(StampCard, AFullCardShowsItsPrizeForSecondsBeforeTheCardCloses) {
    Begin(kStamps - 1, 16);
    Card().ShowCard({});
    RunSeconds(StampCardDynamic::kOpenSeconds);
    // Pressed directly and not by Stamp(), which would wait until the card had closed and miss the
    // time in between.
    Card().Circles().at(kStamps - 1)->Get<StampCardCircle>()->Press();
    RunSeconds(3);
    EXPECT_TRUE(Named("Card").At("Panel")->IsActive()) << "still open three seconds on";
    EXPECT_TRUE(Named("GiftAmounts").IsActive());
    EXPECT_FALSE(Named("Days").IsActive()) << "the amounts take the place of the line under the prize";
    // The full wait is counted again from here, although three seconds have already gone by, so
    // the closing has three seconds to spare.
    RunSeconds(StampCardDynamic::kPrizeSeconds + 2 * StampCardDynamic::kCloseSeconds);
    EXPECT_FALSE(Named("Card").At("Panel")->IsActive());
}

TEST_F(StampCard, StampsLaidOutAgainAreSilentAndLockedAndOnlyTheTappedCircleSounds) {
    Begin(3, 16);
    ASSERT_EQ(Stamped(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(StampSounds()) << "marks laid out on a hidden card";
    // A stamp is due, so the four circles without a mark are open while the three laid out again
    // are locked.
    for (int circle = 0; circle < kStamps; ++circle) EXPECT_EQ(Locked(circle), circle < 3) << circle;
    Card().ShowCard({});
    RunSeconds(StampCardDynamic::kOpenSeconds);
    EXPECT_FALSE(StampSounds()) << "nor as it opens";
    Card().Circles().at(5)->Get<StampCardCircle>()->Press();
    // No frame runs between the press and this check, so the sound must start within the press
    // itself.
    EXPECT_TRUE(StampSounds());
    for (int circle = 0; circle < kStamps; ++circle)
        EXPECT_TRUE(Locked(circle)) << "today's stamp is taken, " << circle;
}

TEST_F(StampCard, WebPicturesDressTheCardAndItsStampsAndThoseThatDoNotArriveLeaveTheCardsOwnArt) {
    TestWebServer server;
    // The game trusts the backend and the picture server both.
    const std::filesystem::path trusted = dataFolder / "trusted.pem";
    // SetExtraCaFile is given one path, so both certificates are joined in one file.
    Files::Replace(trusted, Files::Read(backend.CaFile()) + Files::Read(server.CaFile()));
    platform.http.SetExtraCaFile(trusted);
    // The two pictures differ in size and in colour, so one shown in the other's place would fail
    // the comparison of pixels.
    const Bitmap card{4, 2, {255, 0, 0, 255}}, stamp{2, 2, {0, 0, 255, 255}};
    server.Serve("/card.png", {.body = card.EncodePng()});
    server.Serve("/stamp.png", {.body = stamp.EncodePng()});
    // Writes the card's fields for two paths on the picture server. waitForBackgroundImage holds
    // back the creation of the card until its pictures have come or been given up.
    const auto fields = [&](const char* cardPath, const char* stampPath) {
        return fmt::format("{{cardImageUrl: '{}', stampImageUrl: '{}', waitForBackgroundImage: true}}",
                           server.Url(cardPath), server.Url(stampPath));
    };

    Begin(1, 16, {}, fields("/card.png", "/stamp.png"));
    ASSERT_TRUE(Card().CardIsCreated());
    EXPECT_TRUE(Named("WebArt").IsActiveSelf());
    EXPECT_FALSE(Named("Art").IsActiveSelf());
    EXPECT_EQ(On<Image>("WebArt").Picture->Pixels(), card);
    ASSERT_EQ(Card().Stamps().size(), 1u);
    EXPECT_EQ(Card().Stamps().front()->Get<Image>()->Picture->Pixels(), stamp) << "the stamp's mark";
    Stop();

    // Neither path is served. The card is still waiting after two seconds and exists after three,
    // so the time at which it gives up lies between those checks.
    Begin(1, 16, {}, fields("/none.png", "/gone.png"));
    EXPECT_FALSE(Card().CardIsCreated()) << "waiting for the pictures";
    RunSeconds(2);
    EXPECT_FALSE(Card().CardIsCreated());
    RunSeconds(1);
    ASSERT_TRUE(Card().CardIsCreated()) << "given up on them";
    EXPECT_FALSE(Named("WebArt").IsActiveSelf());
    EXPECT_TRUE(Named("Art").IsActiveSelf());
    EXPECT_EQ(Card().Stamps().front()->Get<Image>()->Picture, Card().stampClone->Get<Image>()->Picture)
        << "the template's ring";
}

// What the profile counts, what the device remembers, and the circles that must show a mark. Count
// 3 with 0 and 4 is one short and gains the first free circle, 1; count 1 with 0, 2 and 3 is two
// over and loses 3 and 2.
struct Flags {
    int count;
    std::vector<int> flags, shown;
};

class StampFlags : public StampCard, public testing::WithParamInterface<Flags> {};

TEST_P(StampFlags, TheDevicesStampsFollowTheProfilesCount) {
    Begin(GetParam().count, 16, GetParam().flags);
    EXPECT_EQ(Stamped(), GetParam().shown);
    EXPECT_EQ(Card().Stamps().size(), GetParam().shown.size()) << "a mark on each stamped circle";
}

// Too few on the device: the first free circles; too many: the last ones go.
INSTANTIATE_TEST_SUITE_P(, StampFlags,
                         testing::Values(Flags{3, {0, 4}, {0, 1, 4}}, Flags{1, {0, 2, 3}, {0}}, Flags{2, {}, {0, 1}}));

TEST_F(StampCard, AnyNumberOfCirclesIsLaidOutInRowsThatFitTheCardWithoutOverlapping) {
    using Rows = std::vector<int>;
    // Each case pairs a number of circles with the lengths of its rows from the top, which add up
    // to that number: 14 is 4 + 3 + 4 + 3. No circles give no rows.
    const std::pair<int, Rows> cases[] = {{5, {3, 2}},    {8, {3, 2, 3}}, {10, {4, 4, 2}}, {14, {4, 3, 4, 3}},
                                          {7, {3, 2, 2}}, {1, {1}},       {0, {}}};
    for (const auto& [stamps, rows] : cases) EXPECT_EQ(StampCardDynamic::LayOut(stamps).counts, rows) << stamps;
    // Five circles stand as 3 over 2 and are staggered; ten begin with two rows of 4, which are
    // not.
    EXPECT_TRUE(StampCardDynamic::LayOut(5).shifted);
    EXPECT_FALSE(StampCardDynamic::LayOut(10).shifted);

    Begin(std::nullopt);
    // Circles are numbered row by row: 0 to 2 in the top row, 3 and 4 in the middle, 5 and 6 in
    // the last.
    const auto& circles = Card().Circles();
    ASSERT_EQ(circles.size(), static_cast<size_t>(kStamps));
    const Rect region = UiRect::AreaOf(Named("Region"));
    const float size = Card().StampSize();
    for (size_t i = 0; i < circles.size(); ++i) {
        const Vec2 at = circles[i]->Get<UiRect>()->Offset;
        // Offsets are taken from the middle of the region, so half a circle is added before
        // comparing with half the region, with one unit of tolerance. In a region 400 wide, a
        // circle of 100 may lie up to 151 from the middle.
        EXPECT_LE(std::abs(at.x) + size / 2, region.Size().x / 2 + 1) << "inside, circle " << i;
        EXPECT_LE(std::abs(at.y) + size / 2, region.Size().y / 2 + 1) << "inside, circle " << i;
        // Clear of each other with a gap, so that the stamps' rings, which are wider than a circle, do not run
        // together.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(Distance(at, circles[j]->Get<UiRect>()->Offset), size * 1.2f) << "circles " << j << " and " << i;
        EXPECT_EQ(circles[i]->Get<StampCardCircle>()->currentID, static_cast<int>(i));
    }
    // The last row of 3, 2, 2 keeps the stagger: under the first two circles of the top row, not under the middle row.
    EXPECT_NEAR(circles[5]->Get<UiRect>()->Offset.x, circles[0]->Get<UiRect>()->Offset.x, 1);
    EXPECT_NEAR(circles[6]->Get<UiRect>()->Offset.x, circles[1]->Get<UiRect>()->Offset.x, 1);
}

TEST_F(StampCard, TheLayoutCheckThatPaysOutsideTheDayRuleCannotBeSwitchedOnInAScene) {
    // LoadError gives the text of the failure, or an empty string when the scene loads. Naming the
    // field with false is therefore accepted; it is the value true that is refused.
    EXPECT_THAT(LoadError("- {name: Card, StampCardDynamic: {debug: true}}"), testing::HasSubstr("debug switch"));
    EXPECT_EQ(LoadError("- {name: Card, StampCardDynamic: {debug: false}}"), "");
}

}  // namespace
}  // namespace hoplark
