#pragma once

#include <string>
#include <vector>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"
#include "engine/dialogue/DialogueRunner.h"
#include "lobby/ui/ZipMenuStates.h"
#include "progression/difficulty/UnlockDialogue.h"

namespace hoplark {

class Animator;
class ConversationPointCollection;
class DialogueTypewriter;
class DifficultyPanel;
class FriendSystemUI;
class GameFeed;
class Image;
class Label;
class LobbyCharacterController;
class LobbyFlow;
class LobbyGates;
class LobbyRanking;
class LobbyShop;
class LobbyPath;
class LocationGUI;
class SceneFade;
class SimpleCamera;
class StampCardDynamic;
class Texture;
class VoiceHandler;

/// The centre of the lobby's screen: it routes the player into the right dialogue or intro on entering the lobby, shows
/// the running dialogue in its box (each line typed out and babbled, with a button for each choice it knows), plays
/// the zip menu's moves so that the newest request of a frame wins, and leaves the lobby for a game, through the
/// tutorial while the player has not chosen a difficulty.
class UIManager : public UnlockDialogue {
public:
    Ref<LobbyCharacterController> Player;
    Ref<SceneFade> sceneFade;
    // Each is shown and hidden by its bool "Appear"; the overlay icons also have the bool "Quest".
    Ref<Animator> WorldLayerRoot, ZipMenuRoot, DialogueBoxRoot, OverlayIconsRoot, JoystickRoot;
    Ref<DifficultyPanel> Difficulty;  ///< found in the scene if left out
    // The panels that the desks' dialogues and the zip menu open; each is found in the scene if left out.
    Ref<LocationGUI> LocationGUIPanel;     ///< the home-park chooser
    Ref<StampCardDynamic> StampCardPanel;  ///< the daily stamp card
    Ref<GameFeed> FacebookFeed;            ///< the park's what's-new feed
    Ref<FriendSystemUI> FriendSystem;      ///< the friends panel
    Ref<LobbyPath> lobbyPath;
    Ref<LobbyGates> lobbyDirector;  ///< found in the scene if left out
    Ref<Node> Tutorial;             ///< the lobby's help overlay
    Ref<Node> ButtonYes, ButtonNo, ButtonNext, ButtonCoinGame, ButtonZoveze;
    Ref<Image> DialogIcon;
    Ref<Label> DialogueHeader, DialogueContent;
    Ref<Node> Customization;  ///< the shop's entrance, a target of the guide
    Ref<Animator> TextInputPanel, HoplarkInfoPanel;
    Ref<hoplark::ConversationPointCollection> ConversationPointCollection;  ///< the talk spots
    Ref<hoplark::LobbyRanking> LobbyRanking;  ///< the score board in the hall, which the player can walk up to
    Ref<LobbyShop> Shop;        ///< the mannequin at the shop counter, which stands still while the shop is open
    Ref<Animator> VendorPanel;  ///< the prize vendor's window, opened by "CenterPanelOpen"
    Ref<SimpleCamera> MainCamera;
    std::vector<Asset<Texture>> Icons;  ///< speaker icons by icon number
    Ref<Node> IntroText;
    Ref<Animator> Talker;        ///< the character spoken to; may be none
    bool SceneFadeDone = false;  ///< set by the flow logic once the fader begins to reveal the lobby

    static constexpr float kRollingDelay = 0.01f;       ///< seconds between two characters, at most one a frame
    static constexpr float kUnlockRefusalDelay = 0.1f;  ///< seconds

    static void Describe(Schema<UIManager>& type);

    void SetZipMenuState(ZipMenuStates state);
    void QueueZipMenuAnimation(ZipMenuStates state) { SetZipMenuState(state); }

    void UpdateDialogBox() override;
    void RollingText();
    void ContinueDialogue();
    void ContinueDialogueChoice(int choice) override;
    void EndDialogue();
    void CloseDialogue();
    /// Starts a dialogue where the player stands, with its speaker's icon, and shows its first line.
    void StartDialogueInPlace(int dialogue, int icon);

    std::string PlayerName() const;
    std::string Location() const;
    void SavePlayerName(std::string name);

    void SetTokenCost(std::string gameName);
    void AskForUnlock();
    void StartUnlockedGame();
    void BuyLarkBucks(int amount);

    void LaunchMiniGame(std::string sceneName, int flagIndex);

    void ShowOverlay(bool show);
    void StartFPS();
    void StopFPS();
    void StartShop();
    void StopShop(bool instant);
    void StartRanking();
    void StopRanking();
    void StartSettings();
    void StopSettings();
    void StartFriendSystem();
    void StopFriendSystem();

    bool IsDialogueActive() const { return _isDialogueActive; }
    void SetIsDialogueActive(bool active);

    const DialogueLine& CurrentDialogue() const { return _currentDialogue; }
    const std::string& CurrentText() const { return _currentText; }
    GameType LockedGame() const { return lockedGame; }

    void OnStart() override;
    void OnDestroy() override;

private:
    Routine EnterLobby();
    Routine PlayZipMenuState(ZipMenuStates state);
    Routine RefuseUnlock();
    /// Whether the routing found a returning player's character to go back to.
    bool RouteBackToCharacter();
    void UpdateTextData(const DialogueLine& line);
    void ShowChoices();
    void ShowRolledText();
    void PlayDialogueSound(bool starting);
    void Disconnect();
    LobbyFlow* Flow();

    Ref<LobbyFlow> UILg;
    Ref<VoiceHandler> voiceH;
    Ref<DialogueTypewriter> typeWriterAudio;
    DialogueLine _currentDialogue;
    bool _isDialogueActive = false;
    int _latestRequest = 0;  ///< the number of the newest zip-menu request
    int _frameBuffer = 0;    ///< zip-menu requests still to be settled
    std::string _currentText;
    int at = 0;
    GameType lockedGame = GameType::Zoveze;
    Running rolling_;
};

}  // namespace hoplark
