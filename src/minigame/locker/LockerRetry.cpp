// The locker's ways out: a retry at a chosen difficulty, within what the player's tokens have unlocked, or the trophy
// scene.
#include <algorithm>

#include "core/scenes/SceneFade.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/text/Label.h"
#include "minigame/locker/LockerHandeler.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

// Holds the difficulty plus one, which leaves 0 free for the tutorial: a stored 3 is difficulty
// index 2.
constexpr const char* kDifficultySetting = "Difficulty";

void SetInteractable(const Ref<Node>& button, bool interactable) {
    if (!button) return;
    if (const auto control = button->Get<Control>()) control->Interactable = interactable;
}

}  // namespace

bool LockerHandeler::IsUnlocked(int difficulty) const {
    const auto tokens = TokenClient::Instance();
    // Without a token client there is nothing to ask, so every difficulty counts as open.
    return !tokens || tokens->IsGameUnlocked(static_cast<int>(currentGameType), difficulty);
}

void LockerHandeler::ShowLock(const Ref<Node>& lock, const Ref<Label>& price, GameDifficulty difficulty, bool locked) {
    if (!lock) return;
    lock->SetActive(locked);
    // The lock lies on its button, so the parent is what has to stop taking taps.
    SetInteractable(lock->Parent(), !locked);
    const auto tokens = TokenClient::Instance();
    if (price && tokens) price->Text = std::to_string(tokens->GetRequiredTokens(currentGameType, difficulty));
}

void LockerHandeler::SetUpDifficulties() {
    if (!RetryDifficulty.MainObject) return;
    const int stored = StoredSettings::Current().GetInt(kDifficultySetting) - 1;
    // A stored 0 asks for the tutorial first; the game just played was at least Easy.
    const int selected = std::clamp(stored, 0, kGameDifficulties - 1);
    RetryDifficulty.SelectedDifficulty = static_cast<GameDifficulty>(selected);
    ToggledDifficulty = selected;
    if (TokenClient::Instance()) {
        const bool mediumLocked = !IsUnlocked(static_cast<int>(GameDifficulty::Medium));
        // With Medium locked the panel is not offered, and OpenDifficultyPanelLocker retries at
        // once. Without a token client the flag keeps the value it was given.
        allowDifficultyPanel = !mediumLocked;
        ShowLock(RetryDifficulty.ProLock, RetryDifficulty.ProLevelText, GameDifficulty::Medium, mediumLocked);
        ShowLock(RetryDifficulty.AceLock, RetryDifficulty.AceLevelText, GameDifficulty::Hard,
                 !IsUnlocked(static_cast<int>(GameDifficulty::Hard)));
    }
    Highlight(selected);
}

void LockerHandeler::Highlight(int index) {
    const auto& overlays = RetryDifficulty.SelectOverlayArray;
    for (int i = 0; i < std::ssize(overlays); ++i) {
        // An index outside the list turns all highlights off.
        if (overlays[i]) overlays[i]->SetActive(i == index);
    }
}

void LockerHandeler::OpenDifficultyPanelLocker() {
    if (!finished_ || leaving_) return;
    // Tokens may have been spent since the experience was shown.
    SetUpDifficulties();
    if (!allowDifficultyPanel || !RetryDifficulty.MainObject) return RetryMiniGame();
    // The panel and its backdrop spring in afresh, however they were closed the last time.
    RetryDifficulty.MainObject->SetActive(true);
    // Popups closed earlier may be inactive, and a search of active nodes alone could miss them.
    for (const Ref<Popup>& popup : RetryDifficulty.MainObject->FindAll<Popup>(Include::Inactive)) popup->Open();
    if (const auto animator = RetryDifficulty.MainObject->Get<Animator>();
        animator && animator->HasState("CenterPanelOpen"))
        animator->Play("CenterPanelOpen");
}

void LockerHandeler::SetRetryDifficulty(int index) {
    // The range is tested first, so that IsUnlocked is asked about real difficulties only.
    if (index < 0 || index >= kGameDifficulties || !IsUnlocked(index)) {
        DebugLogWarning("That difficulty is locked");
        Play("ButtonLocked");
        return;
    }
    ToggledDifficulty = index;
    RetryDifficulty.SelectedDifficulty = static_cast<GameDifficulty>(index);
    Highlight(index);
    // Choosing a difficulty is already the decision: the retry starts without a further
    // confirmation.
    RetryMiniGame();
}

void LockerHandeler::ConfirmRetryDifficulty(bool confirm) {
    if (confirm && IsUnlocked(ToggledDifficulty)) {
        RetryDifficulty.SelectedDifficulty = static_cast<GameDifficulty>(ToggledDifficulty);
    } else {
        // On a refusal the highlight returns to the difficulty last selected. Neither branch
        // starts the retry.
        Highlight(static_cast<int>(RetryDifficulty.SelectedDifficulty));
    }
}

bool LockerHandeler::Leave(const std::string& scene) {
    // A second tap during the fade is refused without a sound. The flag is set only once the scene
    // is known to exist, so a failed attempt leaves the other way out open.
    if (leaving_) return false;
    if (scene.empty() || !Scenes::Lookup(scene)) {
        DebugLogWarning("There is no scene \"" + scene + "\" to go to");
        Play("ButtonLocked");
        return false;
    }
    leaving_ = true;
    if (const auto fader = SceneFade::GetInstance()) {
        fader->StartFadeIn(scene);
    } else {
        Scenes::Load(scene);
    }
    return true;
}

void LockerHandeler::RetryMiniGame() {
    StoredSettings& settings = StoredSettings::Current();
    const int before = settings.GetInt(kDifficultySetting);
    // Written before leaving, so the next scene finds it however soon it loads, and put back if
    // Leave refuses: from 1, a choice of index 2 writes 3 and returns to 1. Save follows only when
    // the retry goes ahead.
    settings.SetInt(kDifficultySetting, static_cast<int>(RetryDifficulty.SelectedDifficulty) + 1);
    if (!Leave(RetryScene)) {
        settings.SetInt(kDifficultySetting, before);
        return;
    }
    settings.Save();
    // Under the cover, not before it.
    const auto fader = SceneFade::GetInstance();
    if (StarRatingRoot) StarRatingRoot->Destroy(fader ? fader->Duration : 0);
    // OnFrame removes the locker only in the trophy scene, so a retry has to do it here.
    Owner().Destroy();
}

void LockerHandeler::ContinueToTrophies() {
    // The locker stays until OnFrame sees the trophy scene active.
    Leave(TrophySceneName);
}

}  // namespace hoplark
