#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/rules/RewardBundle.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/missions/DisplayInfo.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class ProfileVariable;
class UiRect;
class UIManager;

/// The daily stamp card: once a local calendar day the player stamps a circle of their choice and is paid the daily
/// reward, and the stamp that fills the card pays the card's prize instead. A missed day starts the card again. The
/// count lives in the profile variable "StampCardCounter", whose write time is the clock of the day rule; which
/// circles carry the stamps is kept on the device. The circles are laid out at run time for any number of stamps.
class StampCardDynamic : public Component {
public:
    static constexpr std::string_view kCounter = "StampCardCounter";
    static constexpr std::string_view kFlagSetting = "StampEnabled";  ///< followed by the circle's number
    static constexpr int kStampWaiting = LobbyGlobals::kStampWaiting;
    static constexpr int kCardFull = LobbyGlobals::kStampCardFull;
    static constexpr float kOpenSeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kPrizeSeconds = 4;  ///< long enough to see what the prize holds

    int totalStamps = 5;                      ///< circles on the card; the tuning's "stampNb" replaces it
    std::string cardImageUrl, stampImageUrl;  ///< web pictures of the card and the stamp; empty for none
    Color stampColor{0, 0, 1, 1};
    Ref<Image> stampCardBG;
    Ref<Node> defaultStampCardGraphics;  ///< the card's own art, shown without a web picture
    Ref<UiRect> StampRegion;             ///< where the circles are laid out
    Ref<Node> stampCircleClone;          ///< a circle, with `StampCardCircle`
    Ref<Node> stampClone;                ///< a stamp mark: an image with a child image "StampDebris"
    /// The prize: bool "RecieveGift", "Gift" with "GiftImageRaw" and "GiftValue", and "GiftAmounts" for all it pays.
    Ref<Animator> giftCircle;
    Ref<Animator> cardAnimator;    ///< bool "CardVisible"
    float scaler = 5;              ///< size of the circles, as a share of the columns
    Vec2 scaleRange{20, 200};      ///< smallest and largest circle, canvas units
    Vec2 OffSetPosition{5, 5};     ///< largest shift of a stamp's smudge, canvas units
    Vec2 OffSetRotation{-20, 20};  ///< degrees
    Vec2 OffSetAlpha{0.5f, 1};
    bool offSetYSameAsX = false;  ///< rows as far apart as columns
    bool waitForBackgroundImage = false;
    float imageErrorWaitTime = 2.5f;  ///< seconds
    /// Lays the card out and lets every circle be stamped, paying locally and telling the backend nothing: for looking
    /// at the layout from code only. A scene may not switch it on.
    bool debug = false;

    static void Describe(Schema<StampCardDynamic>& type);
    void CheckContent(const Value& fields) override;
    void OnStart() override;

    /// Opens the card, for the dialogue that asked, which goes on when it closes.
    void ShowCard(const Ref<UIManager>& uiManager);
    void Stamp(int number);

    bool AllowStamp() const { return allowStamp; }
    bool CardIsCreated() const { return cardIsCreated; }
    const std::vector<bool>& StampEnabled() const { return stampEnabled; }
    const std::vector<Ref<Node>>& Circles() const { return stampCircleClones; }
    const std::vector<Ref<Node>>& Stamps() const { return stampHolder; }
    float StampSize() const { return stampSize; }
    uint64_t StampTime() const { return stampTime; }

    /// The rows of a card of `stamps` circles, top first, and how far the shifted rows are moved, in spacings.
    struct Rows {
        int columns = 0;
        std::vector<int> counts;
        bool shifted = false;  ///< odd rows move half a spacing right and hold a circle fewer
    };
    static Rows LayOut(int stamps);

private:
    Routine StartUp();
    void CheckActivation();
    void Restart();
    void Allow();
    void ClearCard(bool circles);
    Routine CreateCard();
    void LoadFlags();
    void SaveFlags() const;
    void PlaceCircles();
    /// `at` is the circle's offset in the region; only a stamp being put on sounds, not one laid out again.
    void AddStampMark(Vec2 at, bool sound);
    void LockCircles();
    Routine Opening();
    Routine Closing();
    Routine Prize();

    RewardBundle stampRewardDaily, stampRewardComplete;
    std::shared_ptr<ProfileVariable> stampCardCounter;
    uint64_t stampTime = 0;  ///< Unix milliseconds: the moment of the check, the write time of the next stamp
    bool allowStamp = false;
    std::vector<bool> stampEnabled;
    std::vector<Ref<Node>> stampCircleClones;
    std::vector<Ref<Node>> stampHolder;
    float stampSize = 100;
    std::vector<DisplayInfo> dailyDisplays;
    DisplayInfo prizeDisplay;
    Asset<Texture> urlCardSprite, urlStampSprite;
    Ref<Image> giftImage;
    Ref<Label> giftValue, giftAmounts;
    Vec2 debrisOffset;  ///< where the template puts a stamp's smudge, which the random shift moves
    Ref<UIManager> UIMgr;
    bool cardIsCreated = false;
    bool hidBox_ = false;  ///< the dialogue box was put away as the card opened
    float _intErrorTime = 0;
    /// Its own, since what it picks only decorates: the game's dice stay as a seeded game expects them.
    RandomStream dice_;
};

}  // namespace hoplark
