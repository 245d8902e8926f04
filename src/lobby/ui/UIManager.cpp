/*
 * Joins the lobby's interface to the dialogue system and to the flow logic. Dialogue events store
 * the current line and switch the dialogue state; `UpdateDialogBox` then turns the stored line
 * into rolling text, voice and buttons, so whoever moves the dialogue on must call it afterwards.
 * The zip menu, overlay icons, world layer and joystick give way to a dialogue or a panel and
 * return after it, with menu requests settled a frame later. Launching a game leaves a flag in the
 * dialogue globals, by which the next entry finds the character to return to.
 */
#include "lobby/ui/UIManager.h"

#include "core/audio/SoundPoolManager.h"
#include "core/audio/speech/DialogueTypewriter.h"
#include "core/audio/speech/VoiceHandler.h"
#include "core/scenes/SceneFade.h"
#include "economy/inventory/Inventory.h"
#include "economy/rules/TokenPrices.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/camera/SimpleCamera.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueHud.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyDialogues.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/friends/FriendSystemUI.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/missions/StampCardDynamic.h"
#include "lobby/parks/GameFeed.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/parks/LocationGUI.h"
#include "lobby/shop/LobbyShop.h"
#include "lobby/ui/LobbyPeers.h"
#include "lobby/world/LobbyCharacterController.h"
#include "platform/StoredSettings.h"
#include "progression/difficulty/DifficultyPanel.h"
#include "progression/quests/QuestClient.h"
#include "progression/scores/LobbyRanking.h"

namespace hoplark {
namespace {

using namespace LobbyGlobals;

constexpr const char* kDefaultPlayerName = "Jumper";
constexpr const char* kTutorialScene = "Tutorial";

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again and the loop ends. `what` must not be empty, as an empty piece is found at every
// position.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void Show(const Ref<Node>& node, bool show) {
    if (node) node->SetActive(show);
}

// Sets a parameter and plays no state, so repeating the same value is harmless.
void Appear(const Ref<Animator>& root, bool show) {
    if (root) root->SetBool("Appear", show);
}

}  // namespace

void UIManager::Describe(Schema<UIManager>& type) {
    type.Field("Player", &UIManager::Player)
        .Field("sceneFade", &UIManager::sceneFade)
        .Field("WorldLayerRoot", &UIManager::WorldLayerRoot)
        .Field("ZipMenuRoot", &UIManager::ZipMenuRoot)
        .Field("DialogueBoxRoot", &UIManager::DialogueBoxRoot)
        .Field("OverlayIconsRoot", &UIManager::OverlayIconsRoot)
        .Field("JoystickRoot", &UIManager::JoystickRoot)
        .Field("Difficulty", &UIManager::Difficulty)
        .Field("LocationGUIPanel", &UIManager::LocationGUIPanel)
        .Field("StampCardPanel", &UIManager::StampCardPanel)
        .Field("FacebookFeed", &UIManager::FacebookFeed)
        .Field("FriendSystem", &UIManager::FriendSystem)
        .Field("lobbyPath", &UIManager::lobbyPath)
        .Field("Tutorial", &UIManager::Tutorial)
        .Field("ButtonYes", &UIManager::ButtonYes)
        .Field("ButtonNo", &UIManager::ButtonNo)
        .Field("ButtonNext", &UIManager::ButtonNext)
        .Field("ButtonCoinGame", &UIManager::ButtonCoinGame)
        .Field("ButtonZoveze", &UIManager::ButtonZoveze)
        .Field("DialogIcon", &UIManager::DialogIcon)
        .Field("DialogueHeader", &UIManager::DialogueHeader)
        .Field("DialogueContent", &UIManager::DialogueContent)
        .Field("Customization", &UIManager::Customization)
        .Field("TextInputPanel", &UIManager::TextInputPanel)
        .Field("HoplarkInfoPanel", &UIManager::HoplarkInfoPanel)
        .Field("ConversationPointCollection", &UIManager::ConversationPointCollection)
        .Field("LobbyRanking", &UIManager::LobbyRanking)
        .Field("Shop", &UIManager::Shop)
        .Field("VendorPanel", &UIManager::VendorPanel)
        .Field("MainCamera", &UIManager::MainCamera)
        .Field("Icons", &UIManager::Icons)
        .Field("IntroText", &UIManager::IntroText)
        .Field("Talker", &UIManager::Talker)
        .Field("SceneFadeDone", &UIManager::SceneFadeDone)
        .Action("SetZipMenuState", &UIManager::SetZipMenuState)
        .Action("QueueZipMenuAnimation", &UIManager::QueueZipMenuAnimation)
        .Action("UpdateDialogBox", &UIManager::UpdateDialogBox)
        .Action("ContinueDialogue", &UIManager::ContinueDialogue)
        .Action("ContinueDialogueChoice", &UIManager::ContinueDialogueChoice)
        .Action("EndDialogue", &UIManager::EndDialogue)
        .Action("CloseDialogue", &UIManager::CloseDialogue)
        .Action("SavePlayerName", &UIManager::SavePlayerName)
        .Action("SetTokenCost", &UIManager::SetTokenCost)
        .Action("AskForUnlock", &UIManager::AskForUnlock)
        .Action("StartUnlockedGame", &UIManager::StartUnlockedGame)
        .Action("BuyLarkBucks", &UIManager::BuyLarkBucks)
        .Action("LaunchMiniGame", &UIManager::LaunchMiniGame)
        .Action("ShowOverlay", &UIManager::ShowOverlay)
        .Action("StartFPS", &UIManager::StartFPS)
        .Action("StopFPS", &UIManager::StopFPS)
        .Action("StartShop", &UIManager::StartShop)
        .Action("StopShop", &UIManager::StopShop)
        .Action("StartRanking", &UIManager::StartRanking)
        .Action("StopRanking", &UIManager::StopRanking)
        .Action("StartSettings", &UIManager::StartSettings)
        .Action("StopSettings", &UIManager::StopSettings)
        .Action("StartFriendSystem", &UIManager::StartFriendSystem)
        .Action("StopFriendSystem", &UIManager::StopFriendSystem);
}

void UIManager::OnStart() {
    // A lobby entered again in the same run finds the dialogues ready with the globals the games left, and says so.
    DialogueHud::InitializeDialogue();

    DialogueEvents& events = DialogueSystem::events();
    // Only stores the line; nothing is drawn until `UpdateDialogBox` runs.
    events.textPhase.Connect(*this, [this](const DialogueLine& line) { UpdateTextData(line); });
    // The line after a wait shows only if the box is drawn again once the dialogue has gone on.
    events.waitComplete.Connect(*this, [this] {
        ContinueDialogue();
        UpdateDialogBox();
    });
    // The two handlers of `ended` depend on their order: `CloseDialogue` gives back control and
    // shuts the box only while the dialogue counts as active, and the second handler clears that.
    events.ended.Connect(*this, [this](int) { CloseDialogue(); });
    events.started.Connect(*this, [this](int) { SetIsDialogueActive(true); });
    events.ended.Connect(*this, [this](int) { SetIsDialogueActive(false); });

    UILg = Scenes::Find<LobbyFlow>();
    voiceH = VoiceHandler::GetInstance();
    // From here on, a reference set in the scene is kept, and only the blanks are looked up.
    if (!Difficulty) Difficulty = DifficultyPanel::GetInstance();
    if (Difficulty) Difficulty->SetManager(*this);
    if (!lobbyDirector) lobbyDirector = Scenes::Find<LobbyGates>();
    if (!sceneFade) sceneFade = SceneFade::GetInstance();
    // A panel may be switched off when the lobby starts, so the search takes in inactive nodes
    // too.
    if (!LocationGUIPanel) LocationGUIPanel = Scenes::Find<LocationGUI>(Include::Inactive);
    if (!StampCardPanel) StampCardPanel = Scenes::Find<StampCardDynamic>(Include::Inactive);
    if (!FacebookFeed) FacebookFeed = GameFeed::Instance();
    if (!FriendSystem) FriendSystem = FriendSystemUI::Instance();
    Start(EnterLobby());
}

void UIManager::OnDestroy() {
    // The event handlers, routines and delayed calls all use this object, so each kind has to be
    // stopped before it goes.
    Disconnect();
    StopRoutines();
    CancelCalls();
    UILg = {};
}

void UIManager::Disconnect() {
    DialogueEvents& events = DialogueSystem::events();
    events.textPhase.Disconnect(*this);
    events.waitComplete.Disconnect(*this);
    events.ended.Disconnect(*this);
    events.started.Disconnect(*this);
}

// Looks again whenever the reference is empty, so a flow logic that was not there in `OnStart` can
// still be found. The result may be null and is meant for use at once, not for keeping.
LobbyFlow* UIManager::Flow() {
    if (!UILg) UILg = Scenes::Find<LobbyFlow>();
    return UILg ? &*UILg : nullptr;
}

Routine UIManager::EnterLobby() {
    // Puts the routing a frame behind `OnStart`, so the flow logic is not called from inside it.
    co_await NextFrame();
    if (DialogueSystem::GetGlobalBoolean(kCheckedIn)) {
        RouteBackToCharacter();
    } else if (LobbyFlow* flow = Flow()) {
        if (DialogueSystem::GetGlobalBoolean(kFirstVisit))
            flow->FirstTimeStartup();
        else
            flow->Startup();
    }
    // Draws the line of a dialogue that the routing may have started; with none active it returns
    // at once.
    UpdateDialogBox();
}

// The first flag that is set wins: with those of the coin game and basketball both set, the coin
// game's character is taken. The flags are only read here, not cleared. False means that there was
// no flow logic or no flag.
bool UIManager::RouteBackToCharacter() {
    LobbyFlow* flow = Flow();
    if (!flow) return false;
    constexpr bool kInstant = true;
    const auto flag = [](int index) { return DialogueSystem::GetGlobalBoolean(index); };
    if (flag(kBackFromCoinGame))
        flow->StartCoinGameDialogue(kInstant);
    else if (flag(kBackFromZoveze))
        flow->StartZovezeGameDialogue(kInstant);
    else if (flag(kBackFromBasketball))
        flow->StartBasketGameDialogue(kInstant);
    else if (flag(kBackFromZoviDuve))
        flow->StartFoamGameDialogue(kInstant);
    else if (flag(kBackFromRezureReze))
        flow->StartRezureRezeGameDialogue(kInstant);
    else if (flag(kBackFromDezodEdod))
        flow->StartDezodEdodGameDialogue(kInstant);
    else if (flag(kBackFromAR))
        flow->StartARDialogue(kInstant);
    else if (flag(kBackFromCustomization))
        flow->LeaveCustomization();
    else
        return false;
    return true;
}

// The zip menu

void UIManager::SetZipMenuState(ZipMenuStates state) {
    Start(PlayZipMenuState(state));
}

Routine UIManager::PlayZipMenuState(ZipMenuStates state) {
    // Every request of a frame is in before any is settled, so the newest of them plays.
    const int request = ++_latestRequest;
    ++_frameBuffer;
    co_await NextFrame();
    --_frameBuffer;
    if (request == _latestRequest && ZipMenuRoot) ZipMenuRoot->Play(StateName(state));
}

// The dialogue box

void UIManager::UpdateTextData(const DialogueLine& line) {
    _currentDialogue = line;
}

void UIManager::UpdateDialogBox() {
    // A call without an active dialogue or a line does nothing, so callers need not check first.
    if (!_isDialogueActive || _currentDialogue.rawText.empty()) return;
    if (!typeWriterAudio) typeWriterAudio = DialogueTypewriter::GetInstance();
    if (DialogueHeader) DialogueHeader->Text = _currentDialogue.name;

    // The old roll has to stop before the count goes back to 0, or its pending call would push the
    // new line on as well.
    rolling_.Stop();
    at = 0;
    // The names are filled into a copy, so drawing the same line again starts from its unfilled
    // text and takes up a changed name or park.
    _currentText = _currentDialogue.text;
    ReplaceAll(_currentText, "@Name", PlayerName());
    ReplaceAll(_currentText, "@Location", Location());
    if (DialogueContent) DialogueContent->Text.clear();
    if (!voiceH) voiceH = VoiceHandler::GetInstance();
    // The voice gets the filled text, so this must come after the replacements.
    if (voiceH) voiceH->SaySentence(_currentText, Talker);
    RollingText();

    if (LobbyFlow* flow = Flow()) flow->SetAnimatorVariables(_currentDialogue.metadata);
    ShowChoices();
}

void UIManager::ShowChoices() {
    const std::vector<std::string>& choices = _currentDialogue.choices;
    // A line without choices can only be continued, so Next is the one button left.
    if (choices.empty()) {
        Show(ButtonYes, false);
        Show(ButtonNo, false);
        Show(ButtonCoinGame, false);
        Show(ButtonZoveze, false);
        Show(ButtonNext, true);
        return;
    }
    const std::string& first = choices[0];
    const std::string none;
    // `none` is a const string like the elements of `choices`, so `second` refers to one or the
    // other without a copy, and `none` lives as long as the reference does.
    const std::string& second = choices.size() > 1 ? choices[1] : none;
    // Buttons are matched by the words of the first two choices; later ones are not looked at.
    // "Yes" and "No" show those two and hide Next, while "CoinGame" and "Zoveze" show the two game
    // buttons in either order.
    Show(ButtonYes, first == "Yes" || first == "Ok");
    Show(ButtonNo, second == "No");
    Show(ButtonNext, first == "Next");
    Show(ButtonCoinGame, first == "CoinGame" || second == "CoinGame");
    Show(ButtonZoveze, first == "Zoveze" || second == "Zoveze");
}

void UIManager::RollingText() {
    // Counts up before showing, so the first character appears at once. A label of three
    // characters shows 1, 2 and 3 with two delayed calls between them, and an empty one arranges
    // no further call.
    ++at;
    ShowRolledText();
    if (typeWriterAudio) typeWriterAudio->PlayTypeTick();
    // The label counts what it shows, without its tags.
    const int length = DialogueContent ? DialogueContent->CharacterCount() : static_cast<int>(_currentText.size());
    if (at < length) rolling_ = CallAfter(kRollingDelay, [this] { RollingText(); });
}

// Sets the whole text and limits how much of it is visible. `SetTokenCost` uses this too, to
// change the text in mid-roll without losing the place.
void UIManager::ShowRolledText() {
    if (!DialogueContent) return;
    DialogueContent->Text = _currentText;
    DialogueContent->VisibleCharacters = at;
}

// Moves on by choice 0 and cuts the voice short. It does not redraw: `UpdateDialogBox` has to
// follow, as it does after a wait.
void UIManager::ContinueDialogue() {
    if (voiceH) voiceH->StopSentence();
    DialogueSystem::ContinueDialogue(0);
}

void UIManager::ContinueDialogueChoice(int choice) {
    DialogueSystem::ContinueDialogue(choice);
}

void UIManager::EndDialogue() {
    if (!_isDialogueActive) return;
    // The flag goes down before the dialogue system is told, so a call that comes back here in
    // answer finds nothing to do.
    SetIsDialogueActive(false);
    DialogueSystem::EndDialogue();
}

void UIManager::CloseDialogue() {
    // The voice stops in any case; the rest is done only for an active dialogue. The flag itself
    // is left to `SetIsDialogueActive`.
    if (voiceH) voiceH->StopSentence();
    if (!_isDialogueActive) return;
    if (Player) Player->RegainControl();
    if (DialogueBoxRoot && DialogueBoxRoot->HasState("DialogClose")) DialogueBoxRoot->Play("DialogClose");
    if (MainCamera) MainCamera->StopConversation();
}

void UIManager::StartDialogueInPlace(int dialogue, int icon) {
    // An index outside `Icons` leaves the last picture in place.
    if (DialogIcon && icon >= 0 && icon < static_cast<int>(Icons.size())) DialogIcon->Picture = Icons[icon];
    if (DialogueBoxRoot && DialogueBoxRoot->HasState("DialogOpen")) DialogueBoxRoot->Play("DialogOpen");
    // Must come before the redraw, which needs the active flag and the line that the dialogue's
    // events bring.
    DialogueSystem::StartDialogue(dialogue);
    UpdateDialogBox();
}

void UIManager::SetIsDialogueActive(bool active) {
    // Only a change moves the layers and plays the sound, so being told the same state twice has
    // no visible effect.
    if (active != _isDialogueActive) {
        SetZipMenuState(active ? ZipMenuStates::ZipMenuDisAppear : ZipMenuStates::ZipMenuAppear);
        Appear(WorldLayerRoot, !active);
        Appear(JoystickRoot, !active);
        // The overlay icons are left alone while their animator is disabled or their node is
        // switched off.
        if (OverlayIconsRoot && OverlayIconsRoot->IsEnabled() && OverlayIconsRoot->Owner().IsActive())
            Appear(OverlayIconsRoot, !active);
        PlayDialogueSound(active);
    }
    _isDialogueActive = active;
}

void UIManager::PlayDialogueSound(bool starting) {
    if (Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance())
        pool->PlaySoundPushed(starting ? "DialogueStart" : "DialogueStop");
}

// The player

std::string UIManager::PlayerName() const {
    return DialogueSystem::GetGlobalString(kPlayerName);
}

std::string UIManager::Location() const {
    // The park the player stands in, as the park locator found it; none before it has, nor before the player has
    // chosen a home park.
    const Ref<HoplarkLocalizer> locator = HoplarkLocalizer::Instance();
    if (!locator || !locator->HasHomeBase()) return "";
    const std::optional<HoplarkLocation> park = locator->GetNearbyHoplark();
    return park ? park->name : "";
}

void UIManager::SavePlayerName(std::string name) {
    // An empty entry is stored as "Jumper", so that "@Name" in a line has something to give way
    // to.
    DialogueSystem::SetGlobalString(kPlayerName, name.empty() ? kDefaultPlayerName : std::move(name));
}

// A locked game, unlocked with tokens inside its dialogue

void UIManager::SetTokenCost(std::string gameName) {
    Ref<TokenClient> tokens = TokenClient::Instance();
    if (!tokens) return;
    // Each piece is looked for inside the given name, and the first row that fits decides the
    // game.
    static constexpr std::pair<std::string_view, GameType> kGames[] = {{"Riot", GameType::DudezevAvez},
                                                                       {"Basket", GameType::BasketBall},
                                                                       {"Jump", GameType::RezureReze},
                                                                       {"Foam", GameType::ZoviDuve},
                                                                       {"DezodEdod", GameType::DezodEdod}};
    const auto game = std::ranges::find_if(
        kGames, [&](const auto& entry) { return gameName.find(entry.first) != std::string::npos; });
    if (game == std::end(kGames)) return;
    // Remembered before the price is checked: `AskForUnlock` and `StartUnlockedGame` work on this
    // game even when no price can be shown.
    lockedGame = game->second;
    const int price = tokens->GetRequiredTokens(lockedGame, GameDifficulty::Easy);
    if (price < 0 || price == TokenPrices::kNoPrice) return;
    // With a price of 40, "Pay @ tokens" becomes "Pay 40 tokens". Every "@" still in the text is
    // replaced, which is why this has to run after `UpdateDialogBox` has filled in "@Name" and
    // "@Location". That method also rebuilds the text, so a later redraw needs the price put in
    // again.
    ReplaceAll(_currentText, "@", std::to_string(price));
    ShowRolledText();
}

// Relies on `SetTokenCost` having picked `lockedGame`. If the game can't be unlocked, or the
// client or panel is absent, the dialogue takes its refusal branch.
void UIManager::AskForUnlock() {
    Ref<TokenClient> tokens = TokenClient::Instance();
    if (tokens && Difficulty && tokens->CanUnlockGame(lockedGame, GameDifficulty::Easy)) {
        Difficulty->AskForUnlock({}, lockedGame);
        return;
    }
    Start(RefuseUnlock());
}

Routine UIManager::RefuseUnlock() {
    co_await Seconds(kUnlockRefusalDelay);
    // Choice 1 is the refusal, where `ContinueDialogue` would send 0. The redraw after it brings
    // up the line that this leads to.
    ContinueDialogueChoice(1);
    UpdateDialogBox();
}

void UIManager::StartUnlockedGame() {
    // The gates are refreshed first, so the attraction is already open when its character starts
    // to speak.
    if (lobbyDirector) lobbyDirector->LockOff();
    switch (lockedGame) {
        // The second number is an index into `Icons`; the highest here, 11, needs at least twelve
        // pictures in the scene.
        case GameType::DudezevAvez: StartDialogueInPlace(static_cast<int>(LobbyDialogues::NPC_ROUNCING_RIOT), 3); break;
        case GameType::BasketBall: StartDialogueInPlace(static_cast<int>(LobbyDialogues::NPC_BASKET), 6); break;
        case GameType::RezureReze: StartDialogueInPlace(static_cast<int>(LobbyDialogues::NPC_FLIPPY), 9); break;
        case GameType::DezodEdod: StartDialogueInPlace(static_cast<int>(LobbyDialogues::NPC_DEZODEDOD), 11); break;
        default: break;
    }
    UpdateDialogBox();
}

void UIManager::BuyLarkBucks(int amount) {
    if (Ref<InventoryClient> inventory = InventoryClient::Instance()) inventory->LarkBucksCheat(amount);
}

// Leaving the lobby

void UIManager::LaunchMiniGame(std::string sceneName, int flagIndex) {
    StoredSettings& settings = StoredSettings::Current();
    // While "Difficulty" is 0 the game is put aside and the help scene goes first: "DodgeEm" is
    // stored under "Tutorial" and the fade leads to the scene of that name, which reads it back.
    if (settings.GetInt("Difficulty", 0) == 0) {
        settings.SetString("Tutorial", sceneName);
        sceneName = kTutorialScene;
    }
    if (Player) {
        // The distance walked is reported now, as the lobby is about to be left.
        if (Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance())
            quests->DistanceTravelled(Player->DistanceTravelled());
    }
    // `RouteBackToCharacter` looks for this flag on the next entry, so `flagIndex` should be one
    // of those that it tests.
    DialogueSystem::SetGlobalBoolean(flagIndex, true);
    if (sceneFade) sceneFade->StartFadeIn(std::move(sceneName));
}

// Panels that put the zip menu away

void UIManager::ShowOverlay(bool show) {
    // Covers three layers but not the zip menu, which each caller has to set for itself.
    Appear(OverlayIconsRoot, show);
    Appear(WorldLayerRoot, show);
    Appear(JoystickRoot, show);
}

void UIManager::StartFPS() {
    SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
    Appear(WorldLayerRoot, false);
    Appear(JoystickRoot, false);
    // Only the quest part of the icons goes; their "Appear" is not lowered, so the rest of the
    // overlay stays as it was.
    if (OverlayIconsRoot) OverlayIconsRoot->SetBool("Quest", false);
    // The guide's prints would run out from under the eyes.
    if (lobbyPath) lobbyPath->SetHidden(true);
}

void UIManager::StopFPS() {
    SetZipMenuState(ZipMenuStates::ZipMenuAppear);
    Appear(WorldLayerRoot, true);
    Appear(JoystickRoot, true);
    if (OverlayIconsRoot) OverlayIconsRoot->SetBool("Quest", true);
    // Raised although `StartFPS` did not lower it, so the icons return even if something else hid
    // them in between.
    Appear(OverlayIconsRoot, true);
    if (lobbyPath) lobbyPath->SetHidden(false);
}

void UIManager::StartShop() {
    SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
    ShowOverlay(false);
    if (Shop) Shop->StartShop();
}

void UIManager::StopShop(bool instant) {
    // The instant way brings the menu back by its appearing state, the other by its closing one;
    // the layers and the shop are treated alike in both.
    SetZipMenuState(instant ? ZipMenuStates::ZipMenuAppear : ZipMenuStates::ZipMenuClose);
    ShowOverlay(true);
    if (Shop) Shop->StopShop();
}

void UIManager::StartRanking() {
    SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
    ShowOverlay(false);
    if (LobbyRanking) LobbyRanking->StartShop();
}

void UIManager::StopRanking() {
    SetZipMenuState(ZipMenuStates::ZipMenuAppear);
    ShowOverlay(true);
    if (LobbyRanking) LobbyRanking->StopShop();
}

void UIManager::StartSettings() {
    // Played directly and not through `SetZipMenuState`, so it starts without the frame's wait. A
    // request still waiting from this frame would play after it.
    if (ZipMenuRoot) ZipMenuRoot->Play("ZipMenuCloseAndHide");
    Appear(OverlayIconsRoot, false);
}

void UIManager::StopSettings() {
    // The flow logic is told first: if it asks for a menu state of its own during this call, the
    // request below is newer and wins.
    if (LobbyFlow* flow = Flow()) flow->CloseZipMenu();
    SetZipMenuState(ZipMenuStates::ZipMenuAppear);
    Appear(OverlayIconsRoot, true);
}

void UIManager::StartFriendSystem() {
    SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
    ShowOverlay(false);
    if (!FriendSystem) FriendSystem = FriendSystemUI::Instance();
    // A panel that is already open is not opened again.
    if (FriendSystem && !FriendSystem->isActivated()) FriendSystem->OpenFriendSystem();
}

void UIManager::StopFriendSystem() {
    // When the panel's closing calls back into this method, these two steps run again. That does
    // no harm, as the newest menu request plays alone and the layers are already set to show.
    SetZipMenuState(ZipMenuStates::ZipMenuAppear);
    ShowOverlay(true);
    // Closing the panel tells this manager again, by then with the panel shut.
    if (!FriendSystem) FriendSystem = FriendSystemUI::Instance();
    // This test ends the round trip, since the call that comes back finds the panel no longer
    // activated.
    if (FriendSystem && FriendSystem->isActivated()) FriendSystem->CloseFriendSystem();
}

}  // namespace hoplark
