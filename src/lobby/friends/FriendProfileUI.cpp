/*
 * Fills and animates one player's page. UpdateProfilePage writes the texts at once and starts two
 * things that run on over later frames: the bars grow or shrink to the new boost, and the avatar
 * slides out, is dressed in the new look and slides back in. The avatar change waits on
 * atTargetPosition, which each slide clears at its start and sets at its end. OnCreate has to run
 * first, because it records the avatar's home position and the bar width that later moves and
 * sizes are worked out from.
 */
#include "lobby/friends/FriendProfileUI.h"

#include <algorithm>

#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/dressing/ItemEquipper.h"
#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/friends/FriendSystemUI.h"
#include "social/friends/FriendsPlayerInfo.h"

namespace hoplark {
namespace {

constexpr const char* kEmpty = " -";
constexpr const char* kEmptyInfo = " -\n -\n -\n -\n -\n -\n -\n -";

// An unset Ref is skipped here and in SetText, so a page laid out without some of its widgets
// still works.
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->Text = std::move(text);
}

// A game without a case here shows its number, so a value of 42 would read "42" instead of leaving
// the line blank.
std::string GameName(GameType game) {
    switch (game) {
        case GameType::Zoveze: return "Zoveze";
        case GameType::DudezevAvez: return "DudezevAvez";
        case GameType::ZoviDuve: return "ZoviDuve";
        case GameType::BasketBall: return "BasketBall";
        case GameType::RezureReze: return "RezureReze";
        case GameType::DezodEdod: return "DezodEdod";
        default: return std::to_string(static_cast<int>(game));
    }
}

}  // namespace

void FriendProfileUI::Describe(Schema<FriendProfileUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("pageTitle", &FriendProfileUI::pageTitle)
        .Field("playerName", &FriendProfileUI::playerName)
        .Field("levelText", &FriendProfileUI::levelText)
        .Field("playerInfo", &FriendProfileUI::playerInfo)
        .Field("avatar", &FriendProfileUI::avatar)
        .Field("previousButton", &FriendProfileUI::previousButton)
        .Field("nextButton", &FriendProfileUI::nextButton)
        .Field("giftButton", &FriendProfileUI::giftButton)
        .Field("highFiveButton", &FriendProfileUI::highFiveButton)
        .Field("declineButton", &FriendProfileUI::declineButton)
        .Field("removeButton", &FriendProfileUI::removeButton)
        .Field("removeQuestion", &FriendProfileUI::removeQuestion)
        .Field("playerStats", &FriendProfileUI::playerStats)
        .Field("powerBar", &FriendProfileUI::powerBar)
        .Field("speedBar", &FriendProfileUI::speedBar)
        .Field("barHeight", &FriendProfileUI::barHeight)
        .Field("avatarOffsetX", &FriendProfileUI::avatarOffsetX)
        .Field("avatarMoveSpeed", &FriendProfileUI::avatarMoveSpeed)
        .Action("Open", &FriendProfileUI::Open)
        .Action("CleanInfo", &FriendProfileUI::CleanInfo);
}

std::string FriendProfileUI::Title(Tab tab) {
    switch (tab) {
        case Tab::Friends: return "BROWSING IN FRIENDS LIST";
        case Tab::All: return "BROWSING IN ALL PROFILES LIST";
        case Tab::Request: return "BROWSING IN REQUEST LIST";
        case Tab::Search: return "BROWSING IN SEARCH LIST";
        case Tab::Lobby: return "VIEWING PROFILE IN LOBBY";
    }
    // Reached only by a value outside the enum, which is possible because the panel casts its own
    // tab number to Tab.
    return "";
}

// Each fact keeps its own line: an empty home base becomes "-" so that the lines below it do not
// move up. A login time of 0 comes out as the panel's "many years ago".
std::string FriendProfileUI::InfoText(const FriendsPlayerInfo& info) {
    return std::to_string(info.highFiveReceived) + "\n" + (info.homeBase.empty() ? "-" : info.homeBase) + "\n" +
           GameName(info.favouriteGameType) + "\n" + std::to_string(info.favouriteScore) + "\n" +
           FriendSystemUI::GetDTCTime(info.loginTimestamp, true);
}

// The home position must be read before CleanInfo, which moves the avatar away; read afterwards,
// the shifted place would count as home. The power bar's width serves both bars.
void FriendProfileUI::OnCreate() {
    if (powerBar) initBarSize = powerBar->Size;
    if (avatar) {
        startOrigin = avatar->Position();
        avatarAnimator = avatar->Find<Animator>(Include::Inactive);
    }
    CleanInfo();
}

void FriendProfileUI::OnDisable() {
    // A page put away mid-change leaves the avatar where it is; the next player shown starts a new change.
    avatarChange.Stop();
}

void FriendProfileUI::CleanInfo() {
    // Stopped before the move, or a change still running could dress the avatar and slide it back
    // onto the emptied page.
    avatarChange.Stop();
    MoveAvatar(true, true);
    SetText(playerName, kEmpty);
    SetText(levelText, kEmpty);
    SetText(playerInfo, kEmptyInfo);
    UpdateStats(Vec2(0), true);
}

void FriendProfileUI::UpdateProfilePage(const FriendsPlayerInfo& friendProfile, Tab tab) {
    SetText(pageTitle, Title(tab));
    // Browsing on quickly replaces a change that is still running, so two of them never dress the
    // same avatar in turns.
    avatarChange.Stop();
    avatarChange = Start(ChangeAvatar(friendProfile.character));
    SetText(playerName, friendProfile.playerName);
    SetText(removeQuestion, "Stop being friends with " + friendProfile.playerName + "?");
    SetText(levelText, std::to_string(friendProfile.level));
    SetText(playerInfo, InfoText(friendProfile));
    // The boost is worked out from the look itself, so the bars need not wait for the avatar to be
    // dressed.
    UpdateStats(CharacterCustomizer::GetCustomizationSetStatBoost(friendProfile.character), false);
}

// A stranger gets gift and high five; a player who sent one gets decline as well; a completed
// friend gets gift and remove; one we are still waiting for gets the gift alone.
void FriendProfileUI::SetProfileState(LobbyPlayerState state) {
    Show(giftButton, true);
    Show(highFiveButton, state == LobbyPlayerState::None || state == LobbyPlayerState::HiFiveReceived);
    Show(declineButton, state == LobbyPlayerState::HiFiveReceived);
    Show(removeButton, state == LobbyPlayerState::HiFiveComplete);
}

// Without looping, the first of three players (index 0) has only the next button and the last
// (index 2) only the previous one. A count of 1 or less, such as the -1 passed for a lobby player,
// hides both.
void FriendProfileUI::ToggleBrowse(int currentIndex, int maxCount, bool loop) {
    Show(previousButton, maxCount > 1 && (loop || currentIndex > 0));
    Show(nextButton, maxCount > 1 && (loop || currentIndex < maxCount - 1));
}

// With the default barHeight of 52, a boost of 0.5 gives 26, while 1.5 would give 78 and is held
// at 52; a negative boost gives 0. barHeight must not be negative, as std::clamp needs its lower
// bound to be no greater than the upper.
float FriendProfileUI::BarHeightFor(float boost) const {
    const float full = static_cast<float>(barHeight);
    return std::clamp(boost * full, 0.f, full);
}

void FriendProfileUI::UpdateStats(Vec2 boost, bool instant) {
    const bool shown = glm::length(boost) > 0;
    const Vec2 targets(BarHeightFor(boost.x), BarHeightFor(boost.y));
    // An older animation would go on writing the same sizes, so it ends before either path sets
    // new ones.
    barAnimation.Stop();
    if (instant) {
        if (powerBar) powerBar->Size = Vec2(initBarSize.x, targets.x);
        if (speedBar) speedBar->Size = Vec2(initBarSize.x, targets.y);
        Show(playerStats, shown);
        return;
    }
    // Bars that grow are shown from the start; for a look without a bonus, AnimateBars hides them
    // only after they have shrunk.
    if (shown) Show(playerStats, true);
    barAnimation = Start(AnimateBars(targets, shown));
}

// Blends from the current height with a weight that rises to 1 over a second, so the steps build
// on each other: from 0 towards 52, a weight of 0.1 gives 5.2, then 0.2 gives 14.56.
Routine FriendProfileUI::AnimateBars(Vec2 targets, bool shown) {
    for (float t = 0; t < 1; t += Time::Delta()) {
        const float weight = std::min(t, 1.f);
        if (powerBar) powerBar->Size = Vec2(initBarSize.x, Lerp(powerBar->Size.y, targets.x, weight));
        if (speedBar) speedBar->Size = Vec2(initBarSize.x, Lerp(speedBar->Size.y, targets.y, weight));
        co_await NextFrame();
    }
    // The loop ends before a weight of 1 is used, so the exact targets are written here.
    if (powerBar) powerBar->Size = Vec2(initBarSize.x, targets.x);
    if (speedBar) speedBar->Size = Vec2(initBarSize.x, targets.y);
    if (!shown) Show(playerStats, false);
}

void FriendProfileUI::MoveAvatar(bool moveAway, bool instant) {
    // Cleared before the slide starts, so that a wait in ChangeAvatar cannot pass on the arrival
    // of an earlier slide.
    atTargetPosition = false;
    const Vec3 target = moveAway ? startOrigin + Vec3(-avatarOffsetX, 0, 0) : startOrigin;
    avatarSlide.Stop();
    avatarSlide = Start(Slide(target, moveAway, instant));
}

Routine FriendProfileUI::Slide(Vec3 target, bool moveAway, bool instant) {
    if (!avatar) {
        // Arrival is reported even without an avatar, or ChangeAvatar would wait for ever.
        atTargetPosition = true;
        co_return;
    }
    const Vec3 from = avatar->Position();
    if (!instant && avatarAnimator) {
        avatarAnimator->Play(moveAway ? "MenuOutro" : "MenuIntro");
        if (moveAway) co_await Seconds(kOutroSeconds);
    }
    for (float t = 0;;) {
        // The avatar can go away during any wait, so it is checked on every pass. One already at
        // the target ends the loop without spending a frame.
        if (!avatar) break;
        if (avatar->Position() == target) break;
        if (instant) {
            avatar->SetPosition(target);
        } else {
            // At the default speed of 3 the slide takes about a third of a second.
            t = std::min(1.f, t + Time::Delta() * avatarMoveSpeed);
            avatar->SetPosition(Lerp(from, target, t));
        }
        co_await NextFrame();
    }
    atTargetPosition = true;
}

// Takes the look by value: the routine outlives the call that starts it, and a reference to the
// caller's profile could dangle after the first wait.
Routine FriendProfileUI::ChangeAvatar(CustomizationSet look) {
    MoveAvatar(true, false);
    co_await Until([this] { return atTargetPosition; });
    if (!CharacterCustomizer::Instance()) co_return;
    // A customizer that disappears also ends this wait, which is why it is fetched and checked
    // again afterwards, here and after the next wait.
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsReady(); });
    Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer || !avatar) co_return;
    if (const Ref<ItemEquipper> equipment = avatar->Find<ItemEquipper>(Include::Inactive)) equipment->UnequipItems();
    customizer->ResetCharacter(avatar);
    co_await EndOfFrame();
    customizer = CharacterCustomizer::Instance();
    if (!customizer || !avatar) co_return;
    customizer->RequestCustomization(look, avatar);
    co_await EndOfFrame();
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsFinished(); });
    co_await Seconds(kSettleSeconds);
    // Done after the settling time, when the new renderers exist, and before the avatar slides
    // into view.
    UpdateWearableLayers();
    MoveAvatar(false, false);
    isReady = true;
}

void FriendProfileUI::UpdateWearableLayers() {
    // The avatar stands on its own stage, away from the page: its new wear takes the stage's layer.
    if (!avatar) return;
    for (const Ref<MeshRenderer>& renderer : avatar->FindAll<MeshRenderer>(Include::Inactive))
        renderer->Owner().SetLayer(avatar->Layer());
}

}  // namespace hoplark
