#pragma once

#include <string>

#include "avatar/looks/CustomizationSet.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "progression/players/LobbyPlayerState.h"

namespace hoplark {

class Animator;
class Label;
class UiRect;
struct FriendsPlayerInfo;

/// The friends panel's page of one player: name, level, a few facts, the power and speed that the player's wear gives
/// as two bars, and the player dressed in their own look, who slides out and back in whenever another player is shown.
class FriendProfileUI : public DebugBehaviour {
public:
    /// Which list a player was opened from, for the page's title. Mirrors the panel's tabs.
    enum class Tab { Friends = 0, All = 1, Request = 2, Search = 3, Lobby = 4 };

    bool isReady = false;  ///< set once an avatar change has finished
    Ref<Label> pageTitle, playerName, levelText, playerInfo;
    Ref<Node> avatar;  ///< dressed as the player shown; it has an animator with "MenuIntro" and "MenuOutro"
    Ref<Node> previousButton, nextButton, giftButton, highFiveButton, declineButton;
    /// Offered to a friend only; it asks `removeQuestion` first, which names the player.
    Ref<Node> removeButton;
    Ref<Label> removeQuestion;
    Ref<Node> playerStats;  ///< holds the two bars; hidden for a look without a bonus
    Ref<UiRect> powerBar, speedBar;
    int barHeight = 52;          ///< the height of a full bar, for a boost of 1, in canvas units
    float avatarOffsetX = 0.4f;  ///< metres the avatar slides out to the left
    float avatarMoveSpeed = 3;   ///< slides per second

    static constexpr float kOutroSeconds = 0.2f;   ///< the avatar turns away before it slides
    static constexpr float kSettleSeconds = 0.2f;  ///< for a dressed avatar's renderers to appear

    static void Describe(Schema<FriendProfileUI>& type);

    static std::string Title(Tab tab);
    /// The five fact lines: high fives received, home park, favourite game, its score, last login.
    static std::string InfoText(const FriendsPlayerInfo& info);

    void UpdateProfilePage(const FriendsPlayerInfo& friendProfile, Tab tab);
    void CleanInfo();
    void Open() { CleanInfo(); }
    void SetProfileState(LobbyPlayerState state);
    void ToggleBrowse(int currentIndex, int maxCount, bool loop);
    /// x power, y speed; a boost above 1 fills the bar and no more.
    void UpdateStats(Vec2 boost, bool instant);
    void MoveAvatar(bool moveAway, bool instant);

    void OnCreate() override;
    void OnDisable() override;

private:
    Routine ChangeAvatar(CustomizationSet look);
    Routine Slide(Vec3 target, bool moveAway, bool instant);
    Routine AnimateBars(Vec2 targets, bool shown);
    float BarHeightFor(float boost) const;
    void UpdateWearableLayers();

    Ref<Animator> avatarAnimator;
    Vec2 initBarSize{0};
    Vec3 startOrigin{0};
    bool atTargetPosition = true;
    Running avatarChange, avatarSlide, barAnimation;
};

}  // namespace hoplark
