/*
 * Paints three difficulty buttons for one game, stores the chosen difficulty, and runs the token
 * purchase that opens a locked one. ShowDifficultyOptions sets the game, then refreshes locks,
 * prices, badges and stars before the opening animation. AskForUnlock records the game and
 * difficulty in currentGame and currentDifficulty, and UnlockDifficulty or CancelUnlock later acts
 * on that pair, so the question must come before its answer. An answer about Easy goes on to the
 * running dialogue, while an unlock of Medium or Hard repaints the buttons.
 */
#include "progression/difficulty/DifficultyPanel.h"

#include "backend/ProfileClient.h"
#include "economy/ProfileReady.h"
#include "economy/rules/TokenPrices.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "platform/StoredSettings.h"
#include "progression/badges/Notifications.h"
#include "progression/difficulty/UnlockDialogue.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr Color kAffordable = Color::White();
/// A price the player's tokens do not reach. Its lock is drawn grey, so the red is light enough to stay a light word
/// there, as the lock's others are.
constexpr Color kUnaffordable = {1.f, 0.62f, 0.6f, 1};

// These are the indices that ContinueDialogueChoice takes, so a line that offers an unlock must
// list acceptance first and refusal second.
constexpr int kUnlockChoice = 0;
constexpr int kRefusalChoice = 1;

// Holds the panel that GetInstance found, as a service of the current world, so the scene need not
// be searched at each call.
struct Found {
    Ref<DifficultyPanel> instance;
};

// A node without a Control is left as it is.
void SetInteractable(Node& node, bool interactable) {
    if (const Ref<Control> control = node.Get<Control>()) control->Interactable = interactable;
}

// Zero counts as a price and is shown as "0"; negative values and kNoPrice do not.
bool HasPrice(int price) {
    return price >= 0 && price != TokenPrices::kNoPrice;
}

}  // namespace

void DifficultyPanel::Describe(Schema<DifficultyPanel>& type) {
    // AskForUnlock has two overloads, so the cast is needed to pick the one that takes just the
    // lock; without it the member pointer would be ambiguous.
    type.Field("Easy", &DifficultyPanel::Easy)
        .Field("Medium", &DifficultyPanel::Medium)
        .Field("Hard", &DifficultyPanel::Hard)
        .Field("ConfirmationPanel", &DifficultyPanel::ConfirmationPanel)
        .Field("Price", &DifficultyPanel::Price)
        .Field("tokensOnly", &DifficultyPanel::tokensOnly)
        .Field("StarsEasy", &DifficultyPanel::StarsEasy)
        .Field("StarsMedium", &DifficultyPanel::StarsMedium)
        .Field("StarsHard", &DifficultyPanel::StarsHard)
        .Field("FilledStar", &DifficultyPanel::FilledStar)
        .Field("EmptyStar", &DifficultyPanel::EmptyStar)
        .Action("ShowDifficultyOptions", &DifficultyPanel::ShowDifficultyOptions)
        .Action("StartGame", &DifficultyPanel::StartGame)
        .Action("CloseDifficultyPanel", &DifficultyPanel::CloseDifficultyPanel)
        .Action("AskForUnlock",
                static_cast<void (DifficultyPanel::*)(const Ref<Node>&)>(&DifficultyPanel::AskForUnlock))
        .Action("UnlockDifficulty", &DifficultyPanel::UnlockDifficulty)
        .Action("CancelUnlock", &DifficultyPanel::CancelUnlock);
}

Ref<DifficultyPanel> DifficultyPanel::GetInstance() {
    Ref<DifficultyPanel>& instance = World::Current().Service<Found>().instance;
    // The search includes inactive nodes, so a panel that is switched off is found too. While
    // nothing is found, each call searches again.
    if (!instance) instance = Scenes::Find<DifficultyPanel>(Include::Inactive);
    return instance;
}

void DifficultyPanel::OnCreate() {
    Start(StartUp());
}

Routine DifficultyPanel::StartUp() {
    // Without a profile client the routine ends here and leaves animator_ unset; Play then looks
    // it up when it is first needed.
    if (!ProfileClient::Instance()) co_return;
    co_await Until([this] { return ProfileReady(profileClient_); });
    animator_ = Owner().Get<Animator>();
}

void DifficultyPanel::SetManager(UnlockDialogue& uiManager) {
    manager = &uiManager;
}

void DifficultyPanel::Play(const char* state) {
    // The panel may be opened before StartUp has got past its wait, so the animator is fetched
    // here as well.
    if (!animator_) animator_ = Owner().Get<Animator>();
    if (animator_) animator_->Play(state);
}

// The three buttons

void DifficultyPanel::ShowDifficultyOptions(GameType gameType) {
    currentGame = gameType;
    PrepareButtons(gameType);
    UpdateReachedStar(gameType);
    Play("CenterPanelOpen");
}

// Paints one button and returns whether its difficulty is locked. The return value holds even when
// the button or parts of its lock are absent, because PrepareButtons uses it to decide on the
// tokensOnly note.
bool DifficultyPanel::PrepareButton(const Ref<Node>& button, GameType game, GameDifficulty difficulty) {
    const Ref<TokenClient> tokens = TokenClient::Instance();
    // With no token client to ask, the difficulty counts as locked.
    const bool locked = !tokens || !tokens->IsGameUnlocked(game, difficulty);
    if (!button) return locked;
    SetInteractable(*button, !locked);

    // The lock is switched off whenever its difficulty is open, so the search has to include
    // inactive nodes to find it again for another game.
    const Ref<Node> lock = button->FindNamed("LOCKED", Include::Inactive);
    if (!lock) return locked;
    lock->SetActive(locked);
    if (!locked) return false;
    // A lock that the tokens cannot open answers a tap with the locked sound, rather than an offer to refuse.
    const bool affordable = tokens && tokens->CanUnlockGame(game, difficulty);
    SetInteractable(*lock, affordable);

    const Ref<Node> level = lock->FindNamed("Level", Include::Inactive);
    const Ref<Node> unlockNode = lock->FindNamed("UnlockText", Include::Inactive);
    if (!level) return true;
    const Ref<Label> unlockText = unlockNode ? unlockNode->Get<Label>() : Ref<Label>();
    const int price = tokens ? tokens->GetRequiredTokens(game, difficulty) : TokenPrices::kNoPrice;
    // Hard can be bought only after Medium. With both locked and Hard priced at 50, Hard shows
    // kLockedText and no number; once Medium is open, it shows "50" with kUnlockText.
    const bool stepAvailable =
        difficulty != GameDifficulty::Hard || (tokens && tokens->IsGameUnlocked(game, GameDifficulty::Medium));
    if (stepAvailable && HasPrice(price)) {
        level->SetActive(true);
        if (const Ref<Label> text = level->Get<Label>()) {
            text->Text = std::to_string(price);
            // The tint is set on both outcomes, since the same label is reused and would otherwise
            // keep the colour of the game shown before.
            text->Tint = affordable ? kAffordable : kUnaffordable;
        }
        if (unlockText) unlockText->Text = kUnlockText;
    } else {
        level->SetActive(false);
        if (unlockText) unlockText->Text = kLockedText;
    }
    return true;
}

void DifficultyPanel::PrepareButtons(GameType game) {
    // The result for Easy is dropped, because the tokensOnly note concerns just Medium and Hard.
    PrepareButton(Easy, game, GameDifficulty::Easy);
    // The note is only ever switched on here, so either locked difficulty is enough to show it;
    // CloseDifficultyPanel switches it off.
    if (PrepareButton(Medium, game, GameDifficulty::Medium) && tokensOnly) tokensOnly->SetActive(true);
    if (PrepareButton(Hard, game, GameDifficulty::Hard) && tokensOnly) tokensOnly->SetActive(true);
}

void DifficultyPanel::UpdateReachedStar(GameType game) {
    // StartGame flags the badge of this game. It is kept apart from currentGame, which
    // AskForUnlock may point at another game for a dialogue's offer.
    SelectedGameType = game;
    if (const Ref<Notifications> badges = Notifications::GetInstance()) badges->GetGameNotification(game);
    const Ref<RewardsClient> rewards = RewardsClient::Instance();
    const auto rank = [&](GameDifficulty difficulty) {
        // Without a rewards client each difficulty is drawn as GameRanking::Failed.
        return rewards ? rewards->GetRanking(game, difficulty) : GameRanking::Failed;
    };
    ShowStars(StarsEasy, rank(GameDifficulty::Easy));
    ShowStars(StarsMedium, rank(GameDifficulty::Medium));
    ShowStars(StarsHard, rank(GameDifficulty::Hard));
}

void DifficultyPanel::ShowStars(const std::vector<Ref<Image>>& stars, GameRanking rank) {
    // The rank's number is the count of filled stars: at rank 2 with three images, indices 0 and 1
    // get FilledStar and index 2 gets EmptyStar. Each image is set either way, so nothing remains
    // from the previous game.
    for (int i = 0; i < std::ssize(stars); ++i) {
        if (stars[i]) stars[i]->Picture = i < static_cast<int>(rank) ? FilledStar : EmptyStar;
    }
}

void DifficultyPanel::StartGame(const Ref<Node>& button) {
    StoredSettings& settings = StoredSettings::Current();
    const Ref<Notifications> badges = Notifications::GetInstance();
    const auto choose = [&](GameDifficulty difficulty) {
        // The stored value is the enum's number plus one, which leaves 0 free to mean that no
        // difficulty was chosen; Medium is stored as 2.
        settings.SetInt(kDifficultySetting, static_cast<int>(difficulty) + 1);
        if (badges) badges->FlagGameNotification(SelectedGameType, difficulty);
    };
    // The button is tested before the comparison, so a null argument cannot match a difficulty
    // whose own reference is empty.
    if (button && button == Easy)
        choose(GameDifficulty::Easy);
    else if (button && button == Medium)
        choose(GameDifficulty::Medium);
    else if (button && button == Hard)
        choose(GameDifficulty::Hard);
    else
        settings.SetInt(kDifficultySetting, 0);
    CloseDifficultyPanel();
}

void DifficultyPanel::CloseDifficultyPanel() {
    if (tokensOnly) tokensOnly->SetActive(false);
    Play("CenterPanelClose");
}

// The confirmation of an unlock

void DifficultyPanel::AskForUnlock(const Ref<Node>& lock) {
    // GameType::Nb stands for "no game given" and keeps the currentGame that ShowDifficultyOptions
    // set.
    AskForUnlock(lock, GameType::Nb);
}

void DifficultyPanel::AskForUnlock(const Ref<Node>& lock, GameType gameType) {
    if (gameType != GameType::Nb) currentGame = gameType;
    GameDifficulty difficulty = GameDifficulty::Easy;
    // The lock is a child of its button, so its parent tells the difficulty. No lock, or a parent
    // that is neither Medium nor Hard, leaves Easy.
    if (lock) {
        const Ref<Node> button = lock->Parent();
        if (button && button == Medium)
            difficulty = GameDifficulty::Medium;
        else if (button && button == Hard)
            difficulty = GameDifficulty::Hard;
    }
    const Ref<TokenClient> tokens = TokenClient::Instance();
    const int price = tokens ? tokens->GetRequiredTokens(currentGame, difficulty) : TokenPrices::kNoPrice;
    if (Price) Price->Text = HasPrice(price) ? std::to_string(price) : "";
    // UnlockDifficulty and CancelUnlock read this once the player has answered, so it has to be
    // set by the time the confirmation shows.
    currentDifficulty = difficulty;
    HideConfirmation(false);
}

void DifficultyPanel::UnlockDifficulty() {
    const Ref<TokenClient> tokens = TokenClient::Instance();
    if (!tokens) return;
    // The tokens are checked again, since they may have changed while the confirmation was open. A
    // purchase that is no longer possible ends like a refusal, dialogue answer included.
    if (!tokens->CanUnlockGame(currentGame, currentDifficulty)) return CancelUnlock();
    tokens->UnlockGame(currentGame, currentDifficulty);

    HideConfirmation(true);
    // The badges are refreshed after UnlockGame, so that they are worked out from the new state.
    if (const Ref<Notifications> badges = Notifications::GetInstance()) {
        badges->GetItemsNotifications();
        badges->CheckNotifications();
    }
    // Easy is unlocked from a dialogue, which must move on. For Medium and Hard the panel itself
    // is on show, and its locks and prices need repainting; opening Medium can also put Hard on
    // sale.
    if (currentDifficulty == GameDifficulty::Easy)
        AnswerDialogue(kUnlockChoice);
    else
        PrepareButtons(currentGame);
}

void DifficultyPanel::CancelUnlock() {
    HideConfirmation(true);
    // Refusing Medium or Hard only hides the confirmation, as no dialogue waits for that answer.
    if (currentDifficulty == GameDifficulty::Easy) AnswerDialogue(kRefusalChoice);
}

void DifficultyPanel::HideConfirmation(bool hide) {
    if (ConfirmationPanel) ConfirmationPanel->SetBool("Hide", hide);
}

void DifficultyPanel::AnswerDialogue(int choice) {
    if (!manager) return;
    // The dialogue has to advance before the box is drawn, or the box would show the line just
    // answered.
    manager->ContinueDialogueChoice(choice);
    manager->UpdateDialogBox();
}

}  // namespace hoplark
