/*
 * Tests a stamp card with five circles against a backend whose mission tuning is rewritten for
 * each start. Begin sets up the tuning, the profile's counter and the device's remembered circles,
 * and only then activates the card, so that it starts from that state. The tests press circles,
 * let the prize and closing times pass, and compare the counter, the payout and the marks. Several
 * also check that the backend's block equals the local one, so both sides must have paid the same.
 * Two sources have to agree throughout: the count in the profile and the circle flags stored on
 * the device.
 */
#include <optional>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/missions/MissionsTest.h"
#include "lobby/missions/StampCard.h"
#include "lobby/missions/StampCardCircle.h"
#include "platform/Files.h"
#include "platform/StoredSettings.h"
#include "platform/TempFolder.h"

namespace hoplark {
namespace {

// LarkBucks for an ordinary stamp and for the fifth. Begin writes both into the tuning, so the
// expected payouts follow from these values.
constexpr int kDaily = 10, kComplete = 50;
constexpr int kPrizeItem = 214;

/// A card of five as a scene lays it out: five places, each holding a circle with its own animation, a mark to copy,
/// and the prize.
constexpr const char* kCard = R"(
- {name: Sounds, template: audio/SoundPool, with: {sounds: [{id: Stamp, audioFile: effects/Stamp}, {id: LarkBuckCollect, audioFile: effects/CashOut}]}}
- name: Screen
  Canvas: {}
  children:
    - name: Card
      active: false
      UiRect: {Anchor: fill}
      Animator: {Controller: lobby/StampCard}
      StampCard:
        stampClone: ./Panel/Mark
        giftCircle: ./Panel/Prize
        cardAnimator: .
        stampCircles: [./Panel/Spot0/Circle, ./Panel/Spot1/Circle, ./Panel/Spot2/Circle, ./Panel/Spot3/Circle, ./Panel/Spot4/Circle]
      children:
        - {name: Shade, active: false, UiRect: {Anchor: fill}}
        - name: Panel
          active: false
          UiRect: {Anchor: fill}
          children:
            - name: Mark
              UiRect: {Anchor: centre, Size: [150, 150]}
              Image: {Tint: violet, Touchable: false}
              scale: [1.2, 1.2, 1]
              children: [{name: StampDebris, UiRect: {Anchor: centre, Size: [50, 50], Offset: [40, -40]}, Image: {Touchable: false}}]
            - repeat: 5
              name: Spot$i
              UiRect: {Anchor: centre, Size: [200, 200], Offset: [$(i * 300 - 600), 0]}
              children:
                - name: Circle
                  UiRect: {Anchor: fill}
                  Image: {Tint: white}
                  Button: {OnClick: {on: ., call: StampCardCircle.Press}}
                  Animator: {Controller: lobby/StampCircle}
                  StampCardCircle: {animator: ., rewardTextureObject: ./Reward, rewardValueText: ./Number}
                  children:
                    - {name: Reward, active: false, UiRect: {Size: [60, 60]}, Image: {}}
                    - {name: Number, UiRect: {Size: [90, 40]}, Label: {}}
            - name: Prize
              UiRect: {Anchor: right, Size: [300, 400]}
              Animator: {Controller: lobby/StampPrize}
              children:
                - {name: Rays, active: false, UiRect: {}}
                - name: Gift
                  UiRect: {Size: [200, 200]}
                  children:
                    - {name: GiftImageRaw, UiRect: {}, Image: {}}
                    - {name: GiftValue, UiRect: {Size: [200, 60]}, Label: {}}
                - {name: Days, UiRect: {}}
                - {name: GiftAmounts, active: false, UiRect: {}}
)";

/// The older card of five, against a backend whose tuning holds a card of `stamps`.
class FiveCircles : public MissionsTest {
protected:
    // Works on a copy of the content, because Begin overwrites the missions tuning and the
    // original folder must stay as it is. The copy is recursive to take in subfolders such as the
    // tuning's.
    FiveCircles() {
        std::filesystem::copy(backend.contentFolder, tuning_.Path(), std::filesystem::copy_options::recursive);
    }

    static StampCard& Card() { return On<StampCard>("Card"); }
    // Reads as "0" where the profile has no such variable yet, since Variable passes that as the
    // default.
    static std::shared_ptr<ProfileVariable> Counter() { return Variable(StampCard::kCounter); }
    static StampCardCircle& Circle(int circle) { return *Card().stampCircles.at(static_cast<size_t>(circle)); }

    /// The count, stamped `hoursAgo`, or never; the circles that this device remembers as stamped.
    void Begin(std::optional<int> count, int64_t hoursAgo = 0, const std::vector<int>& flags = {}, int stamps = 5) {
        // Doubled braces are literal ones for fmt, so the item entry comes out as {214: 1}. Only
        // the number of stamps varies between tests.
        Files::Replace(tuning_ / "tuning" / "missions.yaml", fmt::format(R"(
missions:
  stampCard:
    stampNb: {}
    rewardDaily: {{larkBucks: {}, expPoints: 15}}
    rewardComplete: {{items: {{{}: 1}}, larkBucks: {}, expPoints: 50}}
  atm: {{rewardCollect: {{larkBucks: 3}}}}
  litter: {{spawnDelay: 3600000, spawnNb: 8, rewardFull: {{larkBucks: 20}}}}
  letters: {{spawnDelay: 86400000, rewardComplete: {{larkBucks: 40}}}}
)",
                                                                         stamps, kDaily, kPrizeItem, kComplete));
        // The backend is pointed at the copy and restarted after the file is written, so that it
        // runs with the new tuning.
        backend.contentFolder = tuning_.Path();
        backend.Restart();
        Enter(std::string(kClients) + kCard, {});
        // Without a count nothing is written, which makes it a first visit. Otherwise the write is
        // dated back: 16 hours are 57,600,000 ms before now.
        if (count) Client().WriteVariable(*Counter(), std::to_string(*count), Now() - hoursAgo * kHourMs);
        // Flags are only ever set here, never cleared, so a test that calls Begin twice with flags
        // has to reset them in between.
        for (const int circle : flags) StoredSettings::Current().SetInt(fmt::format("StampEnabled{}", circle), 1);
        // The scene holds the card inactive until here, so it wakes up with the counter and the
        // flags already in place.
        Named("Card").SetActive(true);
        ASSERT_TRUE(RunUntil([] { return Gifts().IsReady(); }, 10));
        RunFrames(3);
    }
    /// Taps a circle and lets the card close.
    void Stamp(int circle) {
        Circle(circle).Press();
        // Covers the prize's time and the closing, with a tenth of a second to spare. A refused
        // tap waits just as long, so a late payout would still be noticed.
        RunSeconds(StampCard::kPrizeSeconds + 2 * StampCard::kCloseSeconds + 0.1f);
        Rest();
    }
    static std::vector<int> Stamped() {
        std::vector<int> stamped;
        // Turns the flags into circle numbers: true, true, false, false, true becomes 0, 1, 4.
        for (size_t i = 0; i < Card().StampEnabled().size(); ++i)
            if (Card().StampEnabled()[i]) stamped.push_back(static_cast<int>(i));
        return stamped;
    }
    /// The places that carry a mark.
    static std::vector<std::string> Marked() {
        std::vector<std::string> places;
        // A mark hangs under the circle's parent and not under the circle itself, so the names are
        // those of the spots.
        for (const Ref<Node>& mark : Card().Stamps()) places.push_back(mark->Parent()->Name());
        return places;
    }
    static bool Sounds(const char* id) { return SoundPoolManager::GetInstance()->isPlaying(id); }

    TempFolder tuning_;  ///< the backend's content, with the card's tuning
};

TEST_F(FiveCircles, AFirstVisitStartsTheCardAndTheTappedCircleIsStampedAndPaysTheDailyReward) {
    Begin(std::nullopt);
    ASSERT_TRUE(Card().AllowStamp());
    EXPECT_EQ(Counter()->value(), "0") << "the card started now";
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(StampCard::kStampWaiting));
    // Each label shows its reward from the tuning: 10 for a daily stamp, 50 for the full card.
    EXPECT_EQ(Circle(3).rewardValueText->Text, "+10");
    EXPECT_EQ(On<Label>("GiftValue").Text, "+50");
    const int bucks = Block().LarkBucks;

    Card().ShowCard({});
    RunSeconds(StampCard::kOpenSeconds);
    EXPECT_TRUE(Named("Panel").IsActive());
    Circle(2).Press();
    EXPECT_TRUE(Sounds("Stamp"));
    EXPECT_TRUE(Circle(2).animator->CurrentState().IsName("Appear"));
    EXPECT_TRUE(Circle(2).rewardTextureObject->Owner().IsActiveSelf());
    ASSERT_EQ(Marked(), std::vector<std::string>{"Spot2"}) << "the circle's parent carries its mark";
    const Node& mark = *Card().Stamps().front();
    // Only red, green and blue are compared with the template. The mark has an opacity of its own,
    // which may lie anywhere from 0.5 to 0.8.
    const Color tint = mark.Get<Image>()->Tint, violet = Named("Mark").Get<Image>()->Tint;
    EXPECT_EQ(Vec3(tint.r, tint.g, tint.b), Vec3(violet.r, violet.g, violet.b)) << "the template's colour";
    EXPECT_GE(tint.a, 0.5f);
    EXPECT_LE(tint.a, 0.8f);
    EXPECT_EQ(mark.LocalScale(), Named("Mark").LocalScale()) << "and scale";
    RunSeconds(StampCard::kPrizeSeconds + 2 * StampCard::kCloseSeconds);
    Rest();

    EXPECT_EQ(Counter()->value(), "1");
    // The card and the profile have to agree on the moment of the stamp, not just on the count.
    EXPECT_EQ(Counter()->timestamp(), Card().StampTime()) << "after the restart's write";
    EXPECT_EQ(Block().LarkBucks, bucks + kDaily);
    EXPECT_EQ(StoredSettings::Current().GetInt("StampEnabled2"), 1) << "kept on the device";
    EXPECT_FALSE(Named("Panel").IsActive()) << "closed by itself";
    // The prize's animation is kept for a full card, and this is only the first stamp.
    EXPECT_FALSE(On<Animator>("Prize").GetBool("RecieveGift"));

    // Another circle the same day: nothing.
    Stamp(3);
    EXPECT_EQ(Counter()->value(), "1");
    EXPECT_EQ(Block().LarkBucks, bucks + kDaily);
    EXPECT_EQ(Stamped(), std::vector<int>{2});
    EXPECT_EQ(ServerBlock(), LocalBlock()) << "the backend paid the same";
}

TEST_F(FiveCircles, TheFifthStampPaysThePrizeAloneWithTheEarlierStampsShownWithoutTheirShow) {
    // Four stamps, the last of them 16 hours old, so the card may be stamped again and one free
    // circle is left.
    Begin(4, 16, {0, 1, 2, 3});
    ASSERT_TRUE(Card().AllowStamp());
    EXPECT_EQ(Marked(), (std::vector<std::string>{"Spot0", "Spot1", "Spot2", "Spot3"}));
    EXPECT_FALSE(Sounds("Stamp")) << "marks shown again are silent";
    for (int circle = 0; circle < 4; ++circle) {
        EXPECT_TRUE(Circle(circle).isActivated) << circle;
        EXPECT_TRUE(Circle(circle).rewardTextureObject->Owner().IsActiveSelf()) << circle;
        // Restored circles go straight to their resting state; "Appear" is the state of a circle
        // stamped by a tap.
        EXPECT_TRUE(Circle(circle).animator->CurrentState().IsName("Still")) << "no Appear for circle " << circle;
        // A stamped circle can't be pressed a second time.
        EXPECT_FALSE(Card().stampCircles[static_cast<size_t>(circle)]->Owner().Get<Button>()->Interactable);
    }
    EXPECT_FALSE(Circle(4).rewardTextureObject->Owner().IsActiveSelf());
    const int bucks = Block().LarkBucks;

    Circle(4).Press();
    EXPECT_TRUE(Sounds("LarkBuckCollect"));
    RunSeconds(StampCard::kPrizeSeconds + 2 * StampCard::kCloseSeconds + 0.1f);
    Rest();
    EXPECT_EQ(Counter()->asInt(), 5);
    // The balance grows by 50 and not by 60, as the fifth stamp doesn't add the daily 10.
    EXPECT_EQ(Block().LarkBucks, bucks + kComplete) << "the prize instead of the daily reward";
    EXPECT_TRUE(Items().IsOwned(kPrizeItem));
    EXPECT_TRUE(On<Animator>("Prize").GetBool("RecieveGift"));
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(StampCard::kCardFull));
    EXPECT_EQ(ServerBlock(), LocalBlock());
}

TEST_F(FiveCircles, TheDevicesStampsFollowTheProfilesCount) {
    struct Case {
        int count;
        std::vector<int> flags, shown;
    };
    // Too few on the device: the first free circles; too many: the last ones go.
    for (const auto& [count, flags, shown] : {Case{3, {0, 4}, {0, 1, 4}}, Case{1, {0, 2, 3}, {0}}}) {
        Begin(count, 16, flags);
        EXPECT_EQ(Stamped(), shown) << count;
        EXPECT_EQ(Card().Stamps().size(), shown.size()) << "a mark on each stamped circle";
        // A listed circle occurs once in `shown`, so the comparison with 1 serves as a membership
        // test.
        for (int circle = 0; circle < 5; ++circle)
            EXPECT_EQ(Circle(circle).isActivated, std::ranges::count(shown, circle) == 1) << circle;
        Stop();
        // The stored flags outlast Stop. Left in place, those of the first case would be added to
        // the second's, which would then start from other circles than it lists.
        for (int circle = 0; circle < 5; ++circle)
            StoredSettings::Current().SetInt(fmt::format("StampEnabled{}", circle), 0);
    }
}

TEST_F(FiveCircles, ACardThatMayNotBeStampedIgnoresTapsAndLetsTheDialogueGoOn) {
    // Expects a started card that refuses stamps, then tries both ways in, a tap and ShowCard, and
    // checks that neither changes or opens anything.
    const auto untouched = [&](int count) {
        const int bucks = Block().LarkBucks;
        EXPECT_FALSE(Card().AllowStamp());
        EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(StampCard::kStampWaiting));
        Stamp(3);
        EXPECT_EQ(Counter()->asInt(), count);
        EXPECT_EQ(Block().LarkBucks, bucks);
        // No marks are filled in to match the count either, although the profile has stamps and
        // the device remembers none.
        EXPECT_TRUE(Card().Stamps().empty());
        EXPECT_EQ(StoredSettings::Current().GetInt("StampEnabled3"), 0);
        Card().ShowCard({});
        RunSeconds(StampCard::kOpenSeconds);
        EXPECT_FALSE(Named("Panel").IsActive()) << "nothing to stamp: the card does not open";
    };
    // Stamped today already.
    Begin(2, 1);
    untouched(2);
    Stop();
    // A card of seven would strand the player with five circles full: it stays shut, and the day is left alone.
    Begin(3, 16, {}, 7);
    untouched(3);
    // Zero although Begin dated the counter 16 hours back: the refused card takes over no stamp
    // time.
    EXPECT_EQ(Card().StampTime(), 0u);
}

}  // namespace
}  // namespace hoplark
