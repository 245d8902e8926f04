/*
 * Carries out what the lobby's dialogues and buttons ask for: talks with characters, scene
 * launches, guidance, panels, the shop and the intros. Most actions work through the UI manager
 * and do nothing without it. The talks meet in StartNPCDialogue, which takes control from the
 * player, places player and camera, and starts the dialogue. Conditions pass to the dialogues
 * through global booleans, so they are written before the dialogue that reads them starts. The
 * intros run as routines and wait for SceneFadeIsDone before anything walks.
 */
#include "lobby/flow/UILogic.h"

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "economy/currency/LarkBucksOverlayGUI.h"
#include "engine/animation/Animator.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/camera/SimpleCamera.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/missions/StampCardDynamic.h"
#include "lobby/parks/GameFeed.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/parks/LocationGUI.h"
#include "lobby/ui/UIManager.h"
#include "lobby/world/LobbyCharacterController.h"
#include "platform/Log.h"
#include "platform/StoredSettings.h"
#include "platform/Strings.h"
#include "progression/difficulty/DifficultyPanel.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

using namespace LobbyGlobals;

// Values for the `instant` parameters, so that a call shows whether the player walks or is placed
// at once.
constexpr bool kWalking = false;
constexpr bool kInstant = true;

void Appear(const Ref<Animator>& root, bool show) {
    if (root) root->SetBool("Appear", show);
}

// The node itself comes first, then each child's subtree in turn.
void ForEachBelow(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    for (const Ref<Node>& child : node.Children()) ForEachBelow(*child, visit);
}

}  // namespace

void UILogic::Describe(Schema<UILogic>& type) {
    // Each string is the name by which an action is called, for example by UIMessenger with a
    // dialogue's message. Changing one here means changing it wherever it is sent.
    type.Base<SingletonBehaviour<UILogic, LobbyFlow>>()
        .Field("UIMgr", &UILogic::UIMgr)
        .Field("ProfileTransferUITemplate", &UILogic::ProfileTransferUITemplate)
        // Dialogues and buttons start a character's dialogue with a walk to its talk spot.
        .Action("StartCoinGameDialogue", &UILogic::Walking<&UILogic::StartCoinGameDialogue>)
        .Action("StartZovezeGameDialogue", &UILogic::Walking<&UILogic::StartZovezeGameDialogue>)
        .Action("StartCustomizationDialogue", &UILogic::Walking<&UILogic::StartCustomizationDialogue>)
        .Action("StartCheckInDialogue", &UILogic::Walking<&UILogic::StartCheckInDialogue>)
        .Action("StartJanitorDialogue", &UILogic::Walking<&UILogic::StartJanitorDialogue>)
        .Action("StartHelpdeskDialogue", &UILogic::Walking<&UILogic::StartHelpdeskDialogue>)
        .Action("StartBasketGameDialogue", &UILogic::Walking<&UILogic::StartBasketGameDialogue>)
        .Action("StartFoamGameDialogue", &UILogic::Walking<&UILogic::StartFoamGameDialogue>)
        .Action("StartARDialogue", &UILogic::Walking<&UILogic::StartARDialogue>)
        .Action("StartRezureRezeGameDialogue", &UILogic::Walking<&UILogic::StartRezureRezeGameDialogue>)
        .Action("StartDezodEdodGameDialogue", &UILogic::Walking<&UILogic::StartDezodEdodGameDialogue>)
        .Action("StartLockedGameDialogue", &UILogic::StartLockedGameDialogue)
        .Action("StartLockedGameDialogueInstant", &UILogic::StartLockedGameDialogueInstant)
        .Action("ClosePanel", &UILogic::ClosePanel)
        .Action("SetAnimatorVariables", &UILogic::SetAnimatorVariables)
        .Action("ForceHelpdesk", &UILogic::ForceHelpdesk)
        .Action("StartZoveze", &UILogic::StartZoveze)
        .Action("StartCoinGame", &UILogic::StartCoinGame)
        .Action("StartBasketGame", &UILogic::StartBasketGame)
        .Action("StartFoamGame", &UILogic::StartFoamGame)
        .Action("StartRezureRezeGame", &UILogic::StartRezureRezeGame)
        .Action("StartDezodEdodGame", &UILogic::StartDezodEdodGame)
        .Action("StartCustomization", &UILogic::StartCustomization)
        .Action("StartAR", &UILogic::StartAR)
        .Action("StartQR", &UILogic::StartQR)
        .Action("ShowDifficulty", &UILogic::ShowDifficulty)
        .Action("StartChosenGame", &UILogic::StartChosenGame)
        .Action("LaunchProfileTransfer", &UILogic::LaunchProfileTransfer)
        .Action("ShowPath", &UILogic::ShowPath)
        .Action("ShowNewPath", &UILogic::ShowNewPath)
        .Action("Redirect", &UILogic::Redirect)
        .Action("ShowTutorial", &UILogic::ShowTutorial)
        .Action("SetCurrentHomeBase", &UILogic::SetCurrentHomeBase)
        .Action("ShowLocalHoplarks", &UILogic::ShowLocalHoplarks)
        .Action("AskStateCode", &UILogic::AskStateCode)
        .Action("ShowHoplarkInfo", &UILogic::ShowHoplarkInfo)
        .Action("Relocate", &UILogic::Relocate)
        .Action("CanRelocate", &UILogic::CanRelocate)
        .Action("ShowStampCard", &UILogic::ShowStampCard)
        .Action("AskPlayerName", &UILogic::AskPlayerName)
        .Action("AcceptPlayerName", &UILogic::AcceptPlayerName)
        .Action("OpenZipMenu", &UILogic::OpenZipMenu)
        .Action("CloseZipMenu", &UILogic::CloseZipMenu)
        .Action("StartShop", &UILogic::StartShop)
        .Action("StopShop", &UILogic::StopShop)
        .Action("ShopToVault", &UILogic::ShopToVault)
        .Action("StartVendor", &UILogic::StartVendor)
        .Action("StartRanking", &UILogic::StartRanking)
        .Action("StopRanking", &UILogic::StopRanking)
        .Action("CheckWhatsNew", &UILogic::CheckWhatsNew)
        .Action("ShowWhatsNew", &UILogic::ShowWhatsNew)
        .Action("SceneFadeIsDone", &UILogic::SceneFadeIsDone);
}

void UILogic::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (!UIMgr) UIMgr = Owner().Get<UIManager>();
}

// Empty without a manager, without a collection or for an unknown name; callers take that as a
// reason to leave player and camera where they are.
std::optional<ConversationPoint> UILogic::Point(std::string_view name) const {
    if (!UIMgr || !UIMgr->ConversationPointCollection) return {};
    return UIMgr->ConversationPointCollection->GetPoint(name);
}

Ref<LocationGUI> UILogic::Chooser() const {
    if (UIMgr && UIMgr->LocationGUIPanel) return UIMgr->LocationGUIPanel;
    // Inactive objects are searched too, since a closed panel may be switched off.
    return Scenes::Find<LocationGUI>(Include::Inactive);
}

Ref<GameFeed> UILogic::Feed() const {
    if (UIMgr && UIMgr->FacebookFeed) return UIMgr->FacebookFeed;
    return GameFeed::Instance();
}

Ref<Animator> UILogic::Joystick() const {
    return UIMgr ? UIMgr->JoystickRoot : Ref<Animator>();
}

Ref<Animator> UILogic::CameraAnimator() const {
    if (!UIMgr || !UIMgr->MainCamera) return {};
    return UIMgr->MainCamera->Owner().Get<Animator>();
}

// The characters' dialogues

void UILogic::StartNPCDialogue(int dialogueEnum, std::string conversationPoint, int iconIndex, bool instant) {
    if (!UIMgr) return;
    UIManager& manager = *UIMgr;
    // The earlier talk is ended before either branch, so its ending comes before this call gives
    // control back or takes it.
    manager.EndDialogue();
    // A dialogue not yet written leaves the player free to walk, rather than stood at a silent character.
    const DialogueBook* book = DialogueRunner::Current().Book();
    if (!book || !book->Find(dialogueEnum)) {
        Log::Error("UILogic : there is no dialogue {} for '{}'", dialogueEnum, conversationPoint);
        if (manager.Player) manager.Player->RegainControl();
        manager.SetZipMenuState(ZipMenuStates::ZipMenuAppear);
        manager.ShowOverlay(true);
        return;
    }
    if (manager.Player) manager.Player->LoseControl();
    // An unknown talk spot does not stop the dialogue: it starts with the player and the camera
    // left in place.
    if (const std::optional<ConversationPoint> point = Point(conversationPoint)) {
        if (manager.Player) manager.Player->WalkTo(point->WalkPosition, instant);
        if (manager.MainCamera) manager.MainCamera->StartConversation(point->CameraPosition, instant);
        // Set before the dialogue starts, because its first line may already send a message that
        // SetAnimatorVariables applies to this character.
        manager.Talker = point->Talker;
    }
    DialogueSystem::StartDialogue(dialogueEnum);
    // An index outside the icon list keeps the picture that is already shown.
    if (manager.DialogIcon && iconIndex >= 0 && iconIndex < static_cast<int>(manager.Icons.size()))
        manager.DialogIcon->Picture = manager.Icons[iconIndex];
    if (manager.DialogueBoxRoot && manager.DialogueBoxRoot->HasState("DialogOpen"))
        manager.DialogueBoxRoot->Play("DialogOpen");
}

void UILogic::StartDialogue(LobbyDialogues dialogue, const char* point, int icon, bool instant) {
    StartNPCDialogue(static_cast<int>(dialogue), point, icon, instant);
}

// The character starters differ in the dialogue, the talk spot and the icon index. This one runs
// dialogue 0 at "Coin" with icon 3.
void UILogic::StartCoinGameDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_ROUNCING_RIOT, "Coin", 3, instant);
}
void UILogic::StartZovezeGameDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_ZOVEZE, "DodgeEm", 1, instant);
}
void UILogic::StartCustomizationDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_CUSTOMIZATION, "Shop", 2, instant);
}
void UILogic::StartCheckInDialogue(bool instant) {
    // Comes before the dialogue starts, so its first conditions already read this visit's flags.
    // With false it also forces a home park when there is none.
    SetHomeParkFlags(false);
    StartDialogue(LobbyDialogues::NPC_CHECK_IN, "CheckIn", 0, instant);
}
void UILogic::StartJanitorDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_JANITOR, "Janitor", 4, instant);
}
void UILogic::StartHelpdeskDialogue(bool instant) {
    SetHomeParkFlags(true);
    StartDialogue(LobbyDialogues::NPC_HELPDESK, "Helpdesk", 5, instant);
}
void UILogic::StartBasketGameDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_BASKET, "Basketball", 6, instant);
}
void UILogic::StartFoamGameDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_FOAM, "Foam", 7, instant);
}
void UILogic::StartARDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_AR, "AR", 8, instant);
}
void UILogic::StartRezureRezeGameDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_FLIPPY, "RezureReze", 9, instant);
}
// The locked-game dialogue is one for every gate; the gate's talk spot tells it which game to offer.
void UILogic::StartLockedGameDialogue(std::string conversationPoint) {
    // The global takes its copy here, because the next call moves the string away; it must also be
    // in place before the dialogue's first line.
    DialogueSystem::SetGlobalString(kLockedGate, conversationPoint);
    StartNPCDialogue(static_cast<int>(LobbyDialogues::LOCKEDGAME), std::move(conversationPoint), 10, kWalking);
}
void UILogic::StartLockedGameDialogueInstant(std::string conversationPoint) {
    DialogueSystem::SetGlobalString(kLockedGate, conversationPoint);
    StartNPCDialogue(static_cast<int>(LobbyDialogues::LOCKEDGAME), std::move(conversationPoint), 10, kInstant);
}
void UILogic::StartDezodEdodGameDialogue(bool instant) {
    StartDialogue(LobbyDialogues::NPC_DEZODEDOD, "DezodEdod", 11, instant);
}

// Tells the coming dialogue about the home park. At the helpdesk it adds whether the park may be
// changed; at check-in it forces one if none is set. Without a localizer the park simply counts as
// known.
void UILogic::SetHomeParkFlags(bool helpdesk) {
    Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance();
    if (!parks) {
        DialogueSystem::SetGlobalBoolean(kHomeParkKnown, true);
        return;
    }
    const bool has = parks->HasHomeBase();
    DebugLog(has ? "has homebase True" : "has homebase False");
    // Holds the state from before ForceHomeBase, so the check-in talk that forces a park still
    // reads that there was none.
    DialogueSystem::SetGlobalBoolean(kHomeParkKnown, has);
    if (helpdesk)
        DialogueSystem::SetGlobalBoolean(kMayChangeHomePark, parks->CanChangeHomebase());
    else if (!has)
        parks->ForceHomeBase();
}

void UILogic::ClosePanel() {
    if (UIMgr) UIMgr->CloseDialogue();
}

// Applies pieces separated by semicolons to the current talker. "Talk:true;Mood:+2;Wave" sets the
// bool Talk, sets the integer Mood to 2 and fires the trigger Wave. Empty pieces, pieces with more
// than one colon and values that are neither bool nor integer are passed over.
void UILogic::SetAnimatorVariables(std::string metadata) {
    if (!UIMgr || !UIMgr->Talker || metadata.empty()) return;
    Animator& talker = *UIMgr->Talker;
    for (const std::string& piece : Strings::Split(metadata, ';')) {
        const std::vector<std::string> parts = Strings::Split(piece, ':');
        if (parts.size() == 2) {
            const std::string_view value = parts[1];
            // The bool is tried first, so a value that ParseBool accepts does not become an
            // integer. For the integer, starts_with yields 0 or 1 as the offset: "+2" is parsed as
            // "2", while "-2" stays whole.
            if (const std::optional<bool> flag = Strings::ParseBool(value))
                talker.SetBool(parts[0], *flag);
            else if (const std::optional<int> number = Strings::Parse<int>(value.substr(value.starts_with('+'))))
                talker.SetInteger(parts[0], *number);
        } else if (parts.size() == 1 && !piece.empty()) {
            talker.SetTrigger(piece);
        }
    }
}

void UILogic::ForceHelpdesk() {
    // The request is cleared at once, before the delay, so that it is used up even while the
    // helpdesk talk is still pending.
    DialogueSystem::SetGlobalBoolean(kMustChooseHomePark, false);
    Start(WaitAndHelpdesk());
}

Routine UILogic::WaitAndHelpdesk() {
    co_await Seconds(kHelpdeskDelay);
    StartHelpdeskDialogue(kInstant);
    if (UIMgr) UIMgr->UpdateDialogBox();
}

// Games and other scenes

void UILogic::LaunchGame(const char* scene, int flag) {
    if (UIMgr) UIMgr->LaunchMiniGame(scene, flag);
}

// The second argument is the index of the global boolean for the way back from that scene: 2 is
// kBackFromZoveze, as 1 is kBackFromCoinGame and 14 is kBackFromDezodEdod. It has to match
// LobbyGlobals, or another character's dialogue would take the return for its own.
void UILogic::StartZoveze() {
    LaunchGame("Zoveze", 2);
}
void UILogic::StartCoinGame() {
    LaunchGame("DodizazirOder", 1);
}
void UILogic::StartBasketGame() {
    LaunchGame("Basketball", 8);
}
void UILogic::StartFoamGame() {
    LaunchGame("ZoviDuve", 9);
}
void UILogic::StartRezureRezeGame() {
    LaunchGame("RezureReze", 11);
}
void UILogic::StartDezodEdodGame() {
    LaunchGame("DezodEdod", 14);
}

void UILogic::StartCustomization() {
    // Tested before the setting is written, so a press during the scene's fade leaves the stored
    // difficulty untouched.
    if (!UIMgr || !UIMgr->SceneFadeDone) return;
    // Never through the tutorial: the wardrobe has no help page.
    StoredSettings::Current().SetInt("Difficulty", 1);
    LaunchGame("Customization", kBackFromCustomization);
}

void UILogic::StartAR() {
    // StartAR and StartQR open the same scene, and this setting tells them apart. Both write it,
    // since a stored 1 from an earlier QR visit would otherwise carry over.
    StoredSettings::Current().SetInt("StartQR", 0);
    DialogueSystem::SetGlobalBoolean(kBackFromAR, true);
    if (UIMgr && UIMgr->sceneFade) UIMgr->sceneFade->StartFadeIn("AR");
    if (UIMgr && UIMgr->Player) {
        // Reported on the way out, while the lobby's player and its count are still there to ask.
        if (Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance())
            quests->DistanceTravelled(UIMgr->Player->DistanceTravelled());
    }
}

void UILogic::StartQR() {
    StoredSettings::Current().SetInt("StartQR", 1);
    DialogueSystem::SetGlobalBoolean(kBackFromAR, true);
    if (UIMgr && UIMgr->sceneFade) UIMgr->sceneFade->StartFadeIn("AR");
    if (UIMgr && UIMgr->Player) {
        if (Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance())
            quests->DistanceTravelled(UIMgr->Player->DistanceTravelled());
    }
}

// Finds the first table name contained in the metadata, with case counting: "BasketHard" gives
// BasketBall, "basket" gives nothing. Where two names occur, the earlier entry wins, so a new name
// that contains an existing one belongs above it.
std::optional<GameType> UILogic::DifficultyGame(std::string_view metadata) {
    // The fruit game's dialogue names it by its scene; older ones by its fruit.
    static constexpr std::pair<std::string_view, GameType> kGames[] = {
        {"Riot", GameType::DudezevAvez},   {"Zoveze", GameType::Zoveze},     {"Basket", GameType::BasketBall},
        {"Foam", GameType::ZoviDuve},      {"Flippy", GameType::RezureReze}, {"Fruit", GameType::DezodEdod},
        {"DezodEdod", GameType::DezodEdod}};
    for (const auto& [name, game] : kGames)
        if (metadata.find(name) != std::string_view::npos) return game;
    return {};
}

void UILogic::ShowDifficulty(std::string metadata) {
    const std::optional<GameType> game = DifficultyGame(metadata);
    if (!game || !UIMgr) return;
    // The panel found is kept on the manager, so StartChosenGame later asks the same one.
    if (!UIMgr->Difficulty) UIMgr->Difficulty = DifficultyPanel::GetInstance();
    if (UIMgr->Difficulty) UIMgr->Difficulty->ShowDifficultyOptions(*game);
}

// Launches the game that the difficulty panel holds as its current one. Values without a case here
// launch nothing.
void UILogic::StartChosenGame() {
    const Ref<DifficultyPanel> panel = UIMgr && UIMgr->Difficulty ? UIMgr->Difficulty : DifficultyPanel::GetInstance();
    if (!panel) return;
    switch (panel->currentGame) {
        case GameType::Zoveze: return StartZoveze();
        case GameType::DudezevAvez: return StartCoinGame();
        case GameType::ZoviDuve: return StartFoamGame();
        case GameType::BasketBall: return StartBasketGame();
        case GameType::RezureReze: return StartRezureRezeGame();
        case GameType::DezodEdod: return StartDezodEdodGame();
        default: return;
    }
}

void UILogic::LaunchProfileTransfer() {
    if (ProfileTransferUITemplate) ProfileTransferUITemplate->Copy();
}

// The way to the next place

void UILogic::ShowPath(std::string destination) {
    if (!UIMgr || !UIMgr->lobbyPath) return;
    // This destination is a node of the manager's own, not a talk spot. Other names are looked up
    // among the talk spots, and an unknown one leaves the present target as it is.
    if (destination == "CustomiserShop") {
        UIMgr->lobbyPath->SetTarget(UIMgr->Customization);
    } else if (const std::optional<ConversationPoint> point = Point(destination)) {
        UIMgr->lobbyPath->SetTarget(point->WalkPosition);
    }
}

void UILogic::ShowNewPath(std::string destination) {
    // A path that is already shown has priority; ShowPath replaces it regardless.
    if (UIMgr && UIMgr->lobbyPath && !UIMgr->lobbyPath->HasPath()) ShowPath(std::move(destination));
}

void UILogic::Redirect() {
    if (!UIMgr) return;
    // Searched for on first use and then kept on the manager.
    if (!UIMgr->lobbyDirector) UIMgr->lobbyDirector = Scenes::Find<LobbyGates>();
    if (UIMgr->lobbyDirector) UIMgr->lobbyDirector->Redirect();
}

void UILogic::ShowTutorial() {
    if (UIMgr && UIMgr->Tutorial) UIMgr->Tutorial->SetActive(true);
}

// The home park

void UILogic::SetCurrentHomeBase() {
    if (Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance()) parks->SetCurrentHoplarkHomeBase();
}

void UILogic::ShowLocalHoplarks() {
    if (const Ref<LocationGUI> chooser = Chooser()) {
        chooser->ShowLocalHoplarks(UIMgr);
    } else if (UIMgr) {
        // Nothing to choose with: the dialogue goes on as if the chooser had been closed.
        UIMgr->ContinueDialogue();
        UIMgr->UpdateDialogBox();
    }
}

void UILogic::AskStateCode() {
    if (const Ref<LocationGUI> chooser = Chooser()) chooser->ShowStateInput();
}

void UILogic::ShowHoplarkInfo() {
    if (!UIMgr || !UIMgr->HoplarkInfoPanel) return;
    // The panel answers the dialogue with its dialogue buttons rather than its own Yes.
    ForEachBelow(UIMgr->HoplarkInfoPanel->Owner(), [](Node& node) {
        // Names match by part, so "ButtonYesLarge" is hidden as well, and nodes with neither text
        // keep their state. This runs before the opening animation, so the panel appears with the
        // right buttons.
        if (node.Name().find("ButtonYes") != std::string::npos)
            node.SetActive(false);
        else if (node.Name().find("ButtonDia") != std::string::npos)
            node.SetActive(true);
    });
    UIMgr->HoplarkInfoPanel->Play("CenterPanelOpen");
}

void UILogic::Relocate() {
    Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance();
    if (!parks) return;
    parks->RelocateToHomeBase();
    // Cleared before the lobby is loaded again, so the player counts as not yet checked in at the
    // new park.
    DialogueSystem::SetGlobalBoolean(kCheckedIn, false);
    if (UIMgr && UIMgr->sceneFade) UIMgr->sceneFade->StartFadeIn("Lobby");
}

void UILogic::CanRelocate() {
    Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance();
    // The answer goes to the dialogue as a global, not to the caller. It is true when the player
    // is neither at the local park nor at the home park, and false without a localizer.
    DialogueSystem::SetGlobalBoolean(kMayRelocate, parks && !parks->AtLocalHoplark() && !parks->AtHomeBase());
}

void UILogic::ShowStampCard() {
    // The panel is converted explicitly because both branches need one common type; the search
    // covers inactive cards too.
    const Ref<StampCardBase> card = UIMgr && UIMgr->StampCardPanel ? Ref<StampCardBase>(UIMgr->StampCardPanel)
                                                                   : Scenes::Find<StampCardBase>(Include::Inactive);
    if (card) {
        card->ShowCard(UIMgr);
    } else if (UIMgr) {
        // No card to stamp: the dialogue goes on as the card's closing would have it.
        UIMgr->ContinueDialogue();
        UIMgr->UpdateDialogBox();
    }
}

void UILogic::AskPlayerName() {
    if (UIMgr && UIMgr->TextInputPanel) UIMgr->TextInputPanel->Play("CenterPanelOpen");
}

void UILogic::AcceptPlayerName() {
    if (UIMgr && UIMgr->TextInputPanel) UIMgr->TextInputPanel->Play("CenterPanelClose");
}

// The zip menu

void UILogic::OpenZipMenu() {
    // A running dialogue keeps the menu shut, since opening it would hide the overlay and the
    // joystick in the middle of the talk.
    if (!UIMgr || UIMgr->IsDialogueActive()) return;
    UIMgr->SetZipMenuState(ZipMenuStates::ZipMenuOpen);
    UIMgr->ShowOverlay(false);
    if (Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySound2D("ButtonBlueOut", 1, 1);
    Appear(Joystick(), false);
}

void UILogic::CloseZipMenu() {
    DebugLog("Close Zip Menu");
    if (!UIMgr) return;
    UIMgr->ShowOverlay(true);
    UIMgr->SetZipMenuState(ZipMenuStates::ZipMenuClose);
    Appear(Joystick(), true);
    // The menu switched the currency overlay off, and the banners wait for it: every way out of the menu, its own
    // close button or a panel it opened, brings it back.
    if (Ref<LarkBucksOverlayGUI> currency = Scenes::Find<LarkBucksOverlayGUI>(Include::Inactive))
        currency->Owner().SetActive(true);
}

// The shop and the score board

void UILogic::WalkToPoint(const char* name, bool instant) {
    const std::optional<ConversationPoint> point = Point(name);
    // An unknown spot moves neither the player nor the camera, so the two do not end up in
    // different places.
    if (!point || !UIMgr) return;
    if (UIMgr->Player) UIMgr->Player->WalkTo(point->WalkPosition, instant);
    if (UIMgr->MainCamera) UIMgr->MainCamera->StartConversation(point->CameraPosition, instant);
}

void UILogic::StartShop(bool instant) {
    if (!UIMgr) return;
    // Control goes first, so the player's input does not compete with the walk to the shop.
    // StopShop is the counterpart that must give it back.
    if (UIMgr->Player) UIMgr->Player->LoseControl();
    UIMgr->StartShop();
    WalkToPoint("Shop", instant);
}

void UILogic::StopShop(bool instant) {
    if (!UIMgr) return;
    if (UIMgr->Player) UIMgr->Player->RegainControl();
    UIMgr->StopShop(instant);
    // Releases the camera from the talk spot that WalkToPoint gave it.
    if (UIMgr->MainCamera) UIMgr->MainCamera->StopConversation();
}

void UILogic::StartVendor() {
    Start(OpenVendor());
}

Routine UILogic::OpenVendor() {
    // The dialogue that sends for the vendor ends after it, and gives the player the hall back as it does.
    co_await Until([&] { return !UIMgr || !UIMgr->IsDialogueActive(); });
    // One frame lets the box's animator enter DialogClose. Tested at once, it could still be in
    // its earlier state and the next wait would pass too soon.
    co_await NextFrame();
    // The window opens once the dialogue box has sunk away, rather than fading in over it.
    co_await Until([&] {
        return !UIMgr || !UIMgr->DialogueBoxRoot || !UIMgr->DialogueBoxRoot->CurrentState().IsName("DialogClose");
    });
    // Both waits also end when the manager is gone, so the routine leaves here instead of waiting
    // on.
    if (!UIMgr) co_return;
    // Has to follow the waits: taken earlier, control would be handed back by the ending dialogue
    // and the player could walk off behind the window.
    if (UIMgr->Player) UIMgr->Player->LoseControl();
    UIMgr->StartShop();
    WalkToPoint("VendingMachine", kWalking);
    if (UIMgr->VendorPanel) UIMgr->VendorPanel->Play("CenterPanelOpen");
}

// Leaves the shop for the vault: control and camera are released as in StopShop, but the manager's
// StopShop is not called and the joystick is hidden.
void UILogic::ShopToVault() {
    if (!UIMgr) return;
    if (UIMgr->Player) UIMgr->Player->RegainControl();
    Appear(Joystick(), false);
    if (UIMgr->MainCamera) UIMgr->MainCamera->StopConversation();
}

// Follows the shop's pattern at the "Ranking" spot, with StopRanking to give back control and
// camera.
void UILogic::StartRanking(bool instant) {
    if (!UIMgr) return;
    if (UIMgr->Player) UIMgr->Player->LoseControl();
    UIMgr->StartRanking();
    WalkToPoint("Ranking", instant);
}

void UILogic::StopRanking() {
    if (!UIMgr) return;
    if (UIMgr->Player) UIMgr->Player->RegainControl();
    UIMgr->StopRanking();
    if (UIMgr->MainCamera) UIMgr->MainCamera->StopConversation();
}

// What's new

void UILogic::CheckWhatsNew() {
    // News that has been shown once is not offered again in this visit.
    const Ref<GameFeed> feed = Feed();
    const bool feedReady = feed && feed->IsReady() && !feed->FeedShown();
    // Whatever the flag held, it ends as the opposite of feedReady: a true flag turns false once
    // unseen news is ready, and a false one turns true when there is none.
    const bool nothingNew = DialogueSystem::GetGlobalBoolean(kNothingNew);
    DebugLog(fmt::format("Ready?{},{}", nothingNew ? "True" : "False", feedReady ? "True" : "False"));
    if (!nothingNew) DialogueSystem::SetGlobalBoolean(kNothingNew, !feedReady);
    // News that came after an earlier talk is offered at this one.
    if (feedReady) DialogueSystem::SetGlobalBoolean(kNothingNew, false);
}

void UILogic::ShowWhatsNew() {
    // Set before the feed opens, so a dialogue that reads the flag right afterwards no longer
    // offers the news.
    DialogueSystem::SetGlobalBoolean(kNothingNew, true);
    if (const Ref<GameFeed> feed = Feed()) feed->ShowFeed();
}

void UILogic::SceneFadeIsDone() {
    // Releases the intro routines, which poll this flag frame by frame, and lets
    // StartCustomization through.
    if (UIMgr) UIMgr->SceneFadeDone = true;
}

// The intros. They run here rather than on the UI manager: both stand on one node, and so end together.

void UILogic::Startup() {
    Start(StartupRoutine());
}

void UILogic::FirstTimeStartup() {
    Start(FirstTimeStartupRoutine());
}

void UILogic::LeaveCustomization() {
    Start(LeaveCustomizationRoutine());
}

// Sets the stage for both check-in intros: menu, world layer, joystick and overlay icons go away,
// and the player is placed at the "Startup" spot without a walk. It uses the manager unchecked, so
// its callers test for one first.
void UILogic::PrepareIntro() {
    UIManager& manager = *UIMgr;
    manager.SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
    Appear(manager.WorldLayerRoot, false);
    Appear(manager.JoystickRoot, false);
    Appear(manager.OverlayIconsRoot, false);
    if (manager.Player) {
        if (const std::optional<ConversationPoint> start = Point("Startup"))
            manager.Player->WalkTo(start->WalkPosition, kInstant);
        // Outside the test for the spot, so the player is held still even when "Startup" is not
        // found.
        manager.Player->LoseControl();
    }
}

// The intro with the camera's "Skip" switch set. It shares the stage and the walk-in with
// FirstTimeStartupRoutine but waits for the fade alone, not for the camera animation.
Routine UILogic::StartupRoutine() {
    if (!UIMgr) co_return;
    PrepareIntro();
    co_await EndOfFrame();
    if (Ref<Animator> camera = CameraAnimator()) {
        camera->SetEnabled(true);
        camera->SetBool("Skip", true);
    }
    while (!UIMgr->SceneFadeDone) co_await NextFrame();
    co_await Start(WalkInToCheckIn(false));
}

Routine UILogic::FirstTimeStartupRoutine() {
    if (!UIMgr) co_return;
    PrepareIntro();
    Ref<Animator> camera = CameraAnimator();
    if (camera) camera->SetEnabled(true);
    co_await EndOfFrame();
    // The animator has run to the end of one frame by now, so the camera holds the opening of its
    // animation. Speed 0 keeps it there during the fade, which would otherwise cover the first
    // part.
    if (camera) camera->Speed = 0;
    while (!UIMgr->SceneFadeDone) co_await NextFrame();
    if (camera) camera->Speed = 1;
    // The text comes up as the camera starts to move. The walk-in then waits for a state tagged
    // "Idle" on layer 0; without a camera animator there is no such wait.
    if (UIMgr->IntroText) UIMgr->IntroText->SetActive(true);
    while (camera && !camera->CurrentState(0).IsTag("Idle")) co_await NextFrame();
    co_await Start(WalkInToCheckIn(true));
}

// The end that both intros share: the player walks to the check-in desk, the talk begins and the
// camera animation lets go. Without a player or a desk the talk begins at once.
Routine UILogic::WalkInToCheckIn(bool first) {
    Ref<Animator> camera = CameraAnimator();
    if (camera) camera->SetTrigger("End");
    const std::optional<ConversationPoint> desk = Point("CheckIn");
    Ref<LobbyCharacterController> player = UIMgr->Player;
    if (player && desk) {
        player->SetHackTarget(desk->WalkPosition, first);
        while (player && !player->HasArrived()) co_await NextFrame();
    }
    StartCheckInDialogue(kWalking);
    UIMgr->UpdateDialogBox();
    // Follows the start of the dialogue, so the dialogue's opening can still read the value from
    // before this check-in.
    DialogueSystem::SetGlobalBoolean(kCheckedIn, true);
    co_await Seconds(kCameraRelease);
    // The animator stays on for kCameraRelease seconds after the talk begins and is then switched
    // off; left on, it could keep driving the camera against the conversation's view.
    if (camera) camera->SetEnabled(false);
}

Routine UILogic::LeaveCustomizationRoutine() {
    if (!UIMgr) co_return;
    // Cleared as soon as it is acted on, so a later return to the lobby does not play this walk
    // again.
    DialogueSystem::SetGlobalBoolean(kBackFromCustomization, false);
    const std::optional<ConversationPoint> point = Point("CustomizationLeave");
    Ref<LobbyCharacterController> player = UIMgr->Player;
    // This talk spot is used differently: its camera position is where the player is set down, and
    // its walk position is where the walk below leads.
    if (player && point) player->WalkTo(point->CameraPosition, kInstant);
    while (!UIMgr->SceneFadeDone) co_await NextFrame();
    if (UIMgr->MainCamera) UIMgr->MainCamera->LookForZone();
    if (!player || !point) co_return;
    player->WalkTo(point->WalkPosition, kWalking);
    while (player && !player->HasArrived()) co_await NextFrame();
    // The player may have gone while the routine slept, which also ends the loop above, so it is
    // tested again before the cheer.
    if (!player) co_return;
    if (player->AvatarAnimation) player->AvatarAnimation->SetTrigger("Cheer");
    // Given back after the arrival, so the player's input does not break off the walk.
    player->RegainControl();
}

}  // namespace hoplark
