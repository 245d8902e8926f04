/*
 * Checks how the lobby director picks the tutorial stage, the game its guide leads to and the
 * state of the gates, on a scene of bare nodes. Open loads that scene with the director's node
 * switched off, waits for the profile and the tokens, writes the dialogue globals and only then
 * switches the node on. Globals, stored settings and tokens are the inputs; node visibility,
 * colliders and Destination are read back. Tests that need tokens pay them in first, in a run of
 * Play, Fund and Stop before Open.
 */
#include "economy/EconomyTest.h"
#include "engine/physics/Collider.h"
#include "engine/ui/controls/Button.h"
#include "lobby/LobbyTypes.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/tutorial/LobbyDirector.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

// Dialogue globals, as the director knows them.
constexpr int kStage = 10, kTutorialBegun = 1, kBackFromCustomization = 5;
// Floats that take a game out of the guide's choice once set to 1: with kSkipDezodEdod set, the
// guide moves on from DezodEdod to RezureReze.
constexpr int kSkipCoin = 0, kSkipBasketball = 4, kSkipRezureReze = 8, kSkipDezodEdod = 9;

// Gates starts inactive so that the director does not run before Open has written the globals. The
// child names must match the paths given to the director. The repeat gives Fruit an Entrance and a
// Barrier as well, but its record does not name them, so they stay as built here: a solid collider
// and a barrier on show.
constexpr const char* kLobby = R"(
- {name: Client, ProfileClient: {}}
- {name: Products, ProductDatabase: {folder: products}}
- {name: Economy, StoreClient: {}, TokenClient: {}, InventoryClient: {}, GiftClient: {}}
- name: Gates
  active: false
  LobbyDirector:
    fpsButton: ./Fps
    infoButton: ./Info
    ZovezeTutorial: [./Marker]
    ZovezeMenuButton: ./ZovezeMenu
    ZovezeMenuLockedButton: ./ZovezeMenuLocked
    Riot: {WorldButton: ./Riot/World, MenuButton: ./Riot/Menu, MenuLockedButton: ./Riot/MenuLocked, Entrance: ./Riot/Entrance, Barrier: ./Riot/Barrier, LockedWorldButton: ./Riot/Lock}
    Slam: {WorldButton: ./Slam/World, MenuButton: ./Slam/Menu, MenuLockedButton: ./Slam/MenuLocked, Entrance: ./Slam/Entrance, Barrier: ./Slam/Barrier, LockedWorldButton: ./Slam/Lock}
    Jump: {WorldButton: ./Jump/World, MenuButton: ./Jump/Menu, MenuLockedButton: ./Jump/MenuLocked, Entrance: ./Jump/Entrance, Barrier: ./Jump/Barrier, LockedWorldButton: ./Jump/Lock}
    Foam: {WorldButton: ./Foam/World, MenuButton: ./Foam/Menu, MenuLockedButton: ./Foam/MenuLocked, Entrance: ./Foam/Entrance, Barrier: ./Foam/Barrier, LockedWorldButton: ./Foam/Lock}
    Fruit: {WorldButton: ./Fruit/World, MenuButton: ./Fruit/Menu, MenuLockedButton: ./Fruit/MenuLocked, LockedWorldButton: ./Fruit/Lock}
  children:
    - {name: Fps, active: false}
    - {name: Info}
    - {name: Marker, active: false}
    - {name: ZovezeMenu, Button: {}}
    - {name: ZovezeMenuLocked, active: false}
    - repeat: {each: [Riot, Slam, Jump, Foam, Fruit]}
      name: $item
      children:
        - {name: World}
        - {name: Menu, Button: {}}
        - {name: MenuLocked}
        - {name: Entrance, BoxCollider: {}}
        - {name: Barrier}
        - {name: Lock}
)";

/// The director in a lobby of its own, with the economy's clients and the real backend.
struct LobbyDirectorTest : EconomyTest {
    LobbyDirectorTest() {
        // Registered before Open loads kLobby, which names its components by type.
        RegisterLobbyTypes(TypeRegistry::Current());
        InstallLobby(world);
    }

    /// Starts the game and, once the profile is there, lets the director take over the lobby with these globals.
    void Open(const std::vector<std::pair<int, float>>& floats = {}, const std::vector<int>& flags = {}) {
        Load(kLobby, "Lobby");
        Client().NoAuth();
        DialogueSystem::Initialize();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Client().ReadyForAction() && Tokens().IsReady(); }));
        // The profile keeps the floats from one launch to the next.
        for (const int index : {kStage, kTutorialBegun, kSkipCoin, kSkipBasketball, kSkipRezureReze, kSkipDezodEdod})
            DialogueSystem::SetGlobalFloat(index, 0);
        // Written after the reset to 0, so a case's own values win; index 10 with 12, for example,
        // starts the director at stage 12.
        for (const auto& [index, value] : floats) DialogueSystem::SetGlobalFloat(index, value);
        for (const int flag : flags) DialogueSystem::SetGlobalBoolean(flag, true);
        // The director takes over here, with the profile loaded and the globals in place;
        // activated earlier, it would read what the last launch left.
        Named("Gates").SetActive(true);
        RunFrames(2);
    }

    static LobbyDirector& Director() { return On<LobbyDirector>("Gates"); }
    static float Stage() { return DialogueSystem::GetGlobalFloat(kStage); }
    static bool Shown(std::string_view path) { return Named("Gates").At(path)->IsActiveSelf(); }

    /// How a gate stands, in the order world button, menu button, locked menu button, walk-through entrance, barrier,
    /// padlock; 1 for shown, enabled or walk-through.
    static std::string GateOf(const std::string& gate) {
        Node& node = *Named("Gates").At(gate);
        const Ref<Node> menu = node.At("Menu");
        // The menu digit needs a button that is both shown and interactable. An open gate reads
        // "110100": both buttons on, no locked button, a walk-through entrance, no barrier and no
        // padlock.
        return std::string{node.At("World")->IsActiveSelf() ? '1' : '0',
                           menu->IsActiveSelf() && menu->Get<Button>()->Interactable ? '1' : '0',
                           node.At("MenuLocked")->IsActiveSelf() ? '1' : '0',
                           node.At("Entrance")->Get<Collider>()->IsTrigger ? '1' : '0',
                           node.At("Barrier")->IsActiveSelf() ? '1' : '0',
                           node.At("Lock")->IsActiveSelf() ? '1' : '0'};
    }
};

TEST_F(LobbyDirectorTest, TheStageMovesOnFromZeroOnlyAsTheDialoguesOrTheSettingsSay) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> floats;
        std::vector<int> flags;
        int firstPersonUnlocked;
        float stage;
        bool markers, firstPerson;
        const char* guide;
    };
    // From stage 0 a begun tutorial leads to 15, or to 20 if first person is unlocked, and without
    // it the stage stays 0. A stage already at 12 is kept. Coming back from the wardrobe turns 15
    // into 20 but leaves 5 alone.
    const std::vector<Case> cases = {
        {"a new player", {}, {}, 0, 0, true, false, "DodgeEm"},
        {"the tutorial begun", {{kTutorialBegun, 1}}, {}, 0, 15, false, false, ""},
        {"first person unlocked", {{kTutorialBegun, 1}}, {}, 1, 20, false, true, ""},
        {"a stage of the dialogues'", {{kStage, 12}, {kTutorialBegun, 1}}, {}, 0, 12, false, false, ""},
        {"back from the wardrobe", {{kStage, 15}}, {kBackFromCustomization}, 0, 20, false, true, ""},
        {"back from the wardrobe early", {{kStage, 5}}, {kBackFromCustomization}, 0, 5, true, false, "DodgeEm"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Written for each case, 0 included, so that the 1 of the third case does not carry over
        // into the fourth.
        StoredSettings::Current().SetInt("FPSUnlocked", test.firstPersonUnlocked);
        Open(test.floats, test.flags);
        EXPECT_EQ(Stage(), test.stage);
        EXPECT_EQ(Shown("Marker"), test.markers);
        EXPECT_EQ(Shown("Fps"), test.firstPerson);
        EXPECT_EQ(Director().Destination(), test.guide);
        // The menu keeps Zoveze locked while its tutorial runs.
        EXPECT_EQ(On<Button>("ZovezeMenu").Interactable, !test.markers);
        EXPECT_EQ(Shown("ZovezeMenuLocked"), test.markers);
        // Info is active in the scene, so the director must have hidden it; Marker and Fps start
        // inactive and must be switched on by it.
        EXPECT_FALSE(Shown("Info")) << "no park is known";
        Stop();
    }
}

TEST_F(LobbyDirectorTest, TheGuideLeadsToTheFirstGameThatThePlayerCanUnlockAndHasNotBeenToldAbout) {
    // The token is paid in during a run of its own; Open then starts the game again at stage 15
    // with the balance already there.
    Play();
    Fund(0, 1);
    Stop();
    // One token opens the coin game or basketball; the fruit and trick games cost two.
    Open({{kStage, 15}});
    EXPECT_EQ(Director().Destination(), "Basketball");
    Stop();

    Play();
    Fund(0, 2);
    Stop();
    Open({{kStage, 15}});
    // Each pair holds the float to set and the game expected after it. The floats stay set from
    // one step to the next, so by the last step all four games are ruled out and the guide has
    // nowhere to lead.
    const std::vector<std::pair<int, const char*>> told = {
        {kSkipDezodEdod, "RezureReze"}, {kSkipRezureReze, "Basketball"}, {kSkipBasketball, "Coin"}, {kSkipCoin, ""}};
    EXPECT_EQ(Director().Destination(), "DezodEdod");
    for (const auto& [skip, next] : told) {
        DialogueSystem::SetGlobalFloat(skip, 1);
        // The choice is made again on request, so the changed float is followed by a Redirect
        // before Destination is read.
        Director().Redirect();
        EXPECT_EQ(Director().Destination(), next);
    }
}

TEST_F(LobbyDirectorTest, AGateOpensOnceItsGamesEasyIsUnlockedButZoviDuveStaysShut) {
    Play();
    Fund(0, 1);
    Stop();
    Open({{kStage, 15}});
    // "001011" is a locked gate: the locked menu button, the barrier and the padlock are on show,
    // and the entrance is solid.
    for (const char* gate : {"Riot", "Slam", "Jump"}) EXPECT_EQ(GateOf(gate), "001011") << gate;
    EXPECT_EQ(GateOf("Fruit"), "001011") << "its entrance and barrier are not the director's";
    EXPECT_EQ(GateOf("Foam"), "001010") << "barred, and nothing offers it";

    ASSERT_TRUE(Tokens().UnlockGame(GameType::DudezevAvez, GameDifficulty::Easy));
    // The gates are read straight after LockOff, with no frame in between. Riot belongs to
    // DudezevAvez, and all six of its digits flip from "001011" to "110100", while Slam and Foam
    // keep theirs.
    Director().LockOff();
    EXPECT_EQ(GateOf("Riot"), "110100");
    EXPECT_EQ(GateOf("Slam"), "001011");
    EXPECT_EQ(GateOf("Foam"), "001010");
}

}  // namespace
}  // namespace hoplark
