/*
 * Checks what the economy shows on screen: the labels of the two balances, the advert panel and a
 * strip of sponsor icons. Both fixtures register the economy's types before a scene is loaded,
 * since the scenes name them. The tests then set a balance, an availability or a count, run frames
 * or seconds, and read the label, the button or the icon's scale.
 */
#include <string>
#include <vector>

#include "backend/BackendTest.h"
#include "core/CoreTest.h"
#include "economy/EconomyTypes.h"
#include "economy/currency/AdHandler.h"
#include "economy/currency/SponsoredCoins_Quenchly.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

class Currency : public BackendTest {
protected:
    Currency() { RegisterEconomyTypes(TypeRegistry::Current()); }

    static std::string Shown(std::string_view name) { return On<Label>(name).Text; }
};

struct BalanceChange {
    int larkBucks;
    int larkTokens;
};

/// Something that a network, or the scene, does to the advert panel, and whether its video button may be pressed then.
struct AdvertStep {
    enum { Available, Unavailable, EnabledAgain } step;
    bool interactable;
};

TEST_F(Currency, TheCountersFollowTheBalancesAndTheVideoButtonTheNetworksWord) {
    Load(R"(
- {name: Client, ProfileClient: {}}
- {name: Bucks, Label: {}, LarkBucksText: {}}
- {name: Tokens, Label: {}, LarkTokensText: {}}
- {name: Advert, template: lobby/RewardAdvert}
)");
    Client().NoAuth();
    RunFrames();
    // A new player has nothing, and nothing is still written.
    EXPECT_EQ(Shown("Bucks"), "0");
    EXPECT_EQ(Shown("Tokens"), "0");
    Rest();
    // Each pair is written straight into the block. The last goes back to 0, and 1234567 is
    // expected without separators.
    for (const BalanceChange change : {BalanceChange{250, 0}, {250, 3}, {1234567, 1}, {0, 0}}) {
        Client().Varoint().LarkBucks = change.larkBucks;
        Client().Varoint().LarkTokens = change.larkTokens;
        RunFrames();
        EXPECT_EQ(Shown("Bucks"), std::to_string(change.larkBucks));
        EXPECT_EQ(Shown("Tokens"), std::to_string(change.larkTokens));
    }

    AdHandler& advert = On<AdHandler>("Advert");
    EXPECT_TRUE(advert.init);
    EXPECT_FALSE(advert.videoButton->Interactable) << "no network has a video";
    // EnabledAgain comes right after Available, when the button can be pressed, so the step shows
    // that switching the panel on again forgets the earlier report.
    for (const AdvertStep step : {AdvertStep{AdvertStep::Available, true},
                                  {AdvertStep::Unavailable, false},
                                  {AdvertStep::Available, true},
                                  {AdvertStep::EnabledAgain, false}}) {
        if (step.step == AdvertStep::EnabledAgain) {
            advert.Owner().SetActive(false);
            advert.Owner().SetActive(true);
        } else {
            advert.OnAdAvailabilityChange(step.step == AdvertStep::Available, "zone");
        }
        EXPECT_EQ(advert.videoButton->Interactable, step.interactable) << "step " << static_cast<int>(step.step);
    }
    // Switched on first, so that its being off below is the work of ShowConfirmation.
    advert.tokenStack->SetActive(true);
    advert.ShowConfirmation(10);
    RunSeconds(0.5f);
    EXPECT_TRUE(Named("Confirmation").Children()[1]->IsActive()) << "the panel opens";
    EXPECT_EQ(advert.rewardText->Text, "+10");
    EXPECT_TRUE(advert.larkBuckStack->IsActive());
    EXPECT_FALSE(advert.tokenStack->IsActive());
    EXPECT_EQ(Client().Varoint().LarkBucks, 0) << "the caller grants the reward";
    EXPECT_FALSE(Named("Offer").Children()[1]->IsActive()) << "the offer stays shut";
}

/// A strip of five icons, written out of their order on the screen.
class SponsorStrip : public CoreTest {
protected:
    SponsorStrip() {
        RegisterEconomyTypes(TypeRegistry::Current());
        // Sorted by x the icons read A to E, while the children stand as C, A, E, B, D.
        Load(R"(
- name: Strip
  SponsoredCoins_Quenchly: {}
  children:
    - {name: C, at: [2, 0, 0]}
    - {name: A, at: [0, 0, 0]}
    - {name: E, at: [4, 0, 0]}
    - {name: B, at: [1, 0, 0]}
    - {name: D, at: [3, 0, 0]}
)");
        RunFrames();
    }

    static SponsoredCoins_Quenchly& Strip() { return On<SponsoredCoins_Quenchly>("Strip"); }
    // Joins the names in the order of Icons(), so AB also says that A stands before B.
    static std::string Active() {
        std::string names;
        for (const CoinIcon& icon : Strip().Icons())
            if (icon.IsIconActive()) names += icon.Icon->Name();
        return names;
    }
    static float ScaleOf(std::string_view name) { return Named(name).LocalScale().x; }
};

TEST_F(SponsorStrip, ShowsTheLeftmostIconsButNeverTheLastAndEachScalesFromWhereItStands) {
    EXPECT_EQ(Strip().ItemCount(), 5);
    EXPECT_EQ(Active(), "");
    // Its first showing scales in too.
    Strip().SetVisibleItemCount(1);
    // Full size takes 0.2 s, which is 12 frames here, so 6 frames give 6/12 = 0.5.
    RunFrames(6);
    EXPECT_NEAR(ScaleOf("A"), 0.5f, 0.01f);
    EXPECT_EQ(Active(), "A");
    // Hidden half-way in, it shrinks from there, and is gone a tenth of a second later.
    Strip().SetVisibleItemCount(0);
    // From 0.5, three frames take off 3/12 and leave 0.25; three more reach 0. Starting the shrink
    // from full size would give 0.75 here.
    RunFrames(3);
    EXPECT_NEAR(ScaleOf("A"), 0.25f, 0.01f);
    EXPECT_EQ(Strip().VisibleItemCount(), 1) << "still on screen while it shrinks";
    RunFrames(3);
    EXPECT_EQ(Active(), "");
    // Shown again, it grows from nothing to its full size in 0.2 s, and stays there.
    Strip().SetVisibleItemCount(1);
    RunFrames(12);
    EXPECT_NEAR(ScaleOf("A"), 1, 1e-4f);
    // Frames after the end must not push the scale past 1.
    RunFrames(3);
    EXPECT_NEAR(ScaleOf("A"), 1, 1e-4f);
    EXPECT_FALSE(Strip().Icons()[0].IsFading);

    struct Case {
        int count;
        std::string shown;
    };
    // The last of the five icons is held back, so 5 and 9 both show four. Each case starts from
    // the icons the one before left, and -1 counts as none.
    for (const Case& shown : {Case{2, "AB"}, Case{5, "ABCD"}, Case{9, "ABCD"}, Case{1, "A"}, Case{-1, ""}}) {
        Strip().SetVisibleItemCount(shown.count);
        // Longer than the 0.2 s that an icon needs, so growing and shrinking are over.
        RunSeconds(0.25f);
        EXPECT_EQ(Active(), shown.shown) << "count " << shown.count;
        EXPECT_EQ(Strip().VisibleItemCount(), static_cast<int>(shown.shown.size()));
    }
}

}  // namespace
}  // namespace hoplark
