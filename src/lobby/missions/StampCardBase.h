#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/rules/RewardBundle.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "lobby/dialogue/LobbyGlobals.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class ProfileVariable;
class StampCardCircle;
class UIManager;

/// What every stamp card of the lobby plays by: once a local calendar day the player stamps a circle of their choice
/// and is paid the daily reward, and the stamp that fills the card pays the card's prize instead. A missed day starts
/// the card again. The count lives in the profile variable "StampCardCounter", whose write time is the clock of the day
/// rule; which circles carry the stamps is kept on the device. A card says where its circles are and how its marks
/// look; the day, the count, the payout and the opening and closing are the same for all.
class StampCardBase : public Component {
public:
    static constexpr std::string_view kCounter = "StampCardCounter";
    static constexpr std::string_view kFlagSetting = "StampEnabled";  ///< followed by the circle's number
    static constexpr int kStampWaiting = LobbyGlobals::kStampWaiting;
    static constexpr int kCardFull = LobbyGlobals::kStampCardFull;
    static constexpr float kOpenSeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kPrizeSeconds = 4;  ///< long enough to see what the prize holds

    int totalStamps = 5;   ///< stamps on a full card; the tuning's "stampNb" replaces it
    Ref<Node> stampClone;  ///< a stamp mark: an image with a child image "StampDebris"
    /// The prize: bool "RecieveGift", and "Gift" with "GiftImageRaw" and "GiftValue".
    Ref<Animator> giftCircle;
    Ref<Animator> cardAnimator;    ///< bool "CardVisible"
    Vec2 OffSetPosition{5, 5};     ///< largest shift of a stamp's smudge, in the units of the mark's parent
    Vec2 OffSetRotation{-20, 20};  ///< degrees
    Vec2 OffSetAlpha{0.5f, 1};

    static void Describe(Schema<StampCardBase>& type);

    /// Opens the card, for the dialogue that asked, which goes on when it closes.
    void ShowCard(const Ref<UIManager>& uiManager);
    /// The tap on circle `number`: stamps it and pays, once a day.
    void Stamp(int number);

    bool AllowStamp() const { return allowStamp; }
    bool CardIsCreated() const { return cardIsCreated; }
    const std::vector<bool>& StampEnabled() const { return stampEnabled; }
    const std::vector<Ref<Node>>& Stamps() const { return stampHolder; }
    uint64_t StampTime() const { return stampTime; }

protected:
    /// Hides the mark's template and finds the prize's parts.
    void Prepare();
    /// Waits for the profile, the vault and the tuning, and takes the count and the rewards. Leaves `stampCardCounter`
    /// empty when the card is to stay shut.
    Routine ReadTuning();
    /// The day rule: whether a stamp is due today, and whether the card starts again.
    void CheckActivation();
    /// The device's flags, following the profile's count when `reconcile`.
    void LoadFlags(bool reconcile);
    void SaveFlags() const;
    /// Unsets the flags and takes the marks away.
    virtual void ClearCard();
    /// A copy of the mark's template under `parent`, turned and faded at random, with its smudge shifted.
    Ref<Node> AddStampMark(const Ref<Node>& parent, bool sound);
    /// Stamped circles, and all of them once today's stamp is taken, answer a tap with their locked sound.
    void LockCircles();
    Routine Opening();
    Routine Closing();
    Routine Prize();

    virtual size_t FlagCount() const { return static_cast<size_t>(std::max(totalStamps, 0)); }
    virtual size_t CircleCount() const = 0;
    virtual Ref<StampCardCircle> Face(size_t circle) const = 0;
    /// Puts a stamp mark on the circle; only a stamp being put on sounds, not one shown again.
    virtual void MarkCircle(size_t circle, bool sound) = 0;
    /// Colours a new mark's image; its opacity is drawn afterwards.
    virtual void DressMark(Image& /*mark*/) const {}
    /// Lets every circle be stamped and pays outside the day rule, for a look at a card from code.
    virtual bool Debug() const { return false; }
    /// Whether a card closed without a UI manager says so.
    virtual bool WarnsWithoutDialogue() const { return true; }

    RewardBundle stampRewardDaily, stampRewardComplete;
    std::shared_ptr<ProfileVariable> stampCardCounter;
    uint64_t stampTime = 0;  ///< Unix milliseconds: the moment of the check, the write time of the next stamp
    bool allowStamp = false;
    std::vector<bool> stampEnabled;
    std::vector<Ref<Node>> stampHolder;
    Ref<Image> giftImage;
    Ref<Label> giftValue;
    Ref<UIManager> UIMgr;
    bool cardIsCreated = false;
    /// Its own, since what it picks only decorates: the game's dice stay as a seeded game expects them.
    RandomStream dice_;

private:
    void Restart();
    void Allow();

    Vec2 debrisOffset_;    ///< where the template puts a stamp's smudge, which the random shift moves
    bool hidBox_ = false;  ///< the dialogue box was put away as the card opened
};

}  // namespace hoplark
