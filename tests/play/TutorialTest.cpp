/*
 * Covers a new player's two ways into a game: the help page that leads on to the coin game, and
 * the lobby that guides to the first game and bars the others. The first test prepares the stored
 * settings before the scene starts and reads them again after the tap. The second starts the lobby
 * without such settings and looks at its nodes.
 */
#include "engine/physics/Collider.h"
#include "lobby/guide/LobbyPath.h"
#include "platform/StoredSettings.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// A first game by way of the help: the page of the coin game, and a tap on to the game.
class TutorialPlay : public PlayTest {};

TEST_F(TutorialPlay, TheCoinGamesPageLeadsOnToTheGameByATap) {
    // Wide, 4:3 and extra wide screens, so that the page's lines and its button are tried in each
    // shape.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        GameOptions options;
        options.width = width;
        options.height = height;
        // As the lobby leaves it for a player who has not yet chosen a difficulty.
        Driver& game = Launch("Tutorial", options, [](Game&) {
            // Set again for each shape, because a finished round leaves a difficulty of 1.
            StoredSettings::Current().SetInt("Difficulty", 0);
            StoredSettings::Current().SetString("Tutorial", "DodizazirOder");
        });
        game.WaitForText("Dudezev Avez");
        game.Wait(1);
        // The page counts as complete when these lines show together, after a second to settle.
        for (const char* line : {"Hop from bed to bed", "Grab all the coins!", "Hold the red button to pound"})
            EXPECT_TRUE(game.Shows(line)) << line;
        EXPECT_FALSE(game.Shows("Dezod Edod")) << "one page only";
        if (const char* folder = std::getenv("HOPLARK_PICTURES"))
            game.Screenshot(std::filesystem::path(folder) / ("tutorial-" + std::to_string(width) + ".png"));

        game.Tap("Let's go!");
        game.WaitForScene("DodizazirOder");
        EXPECT_EQ(StoredSettings::Current().GetInt("Difficulty"), 1) << "the next game goes straight in";
    }
}

TEST_F(TutorialPlay, ANewPlayersLobbyLeadsToZovezeAndKeepsTheOtherGamesBarred) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("Lobby", options);
    const LobbyPath& guide = *Named("Guide").Get<LobbyPath>();
    // The target is looked at once footprints are laid, when the guide has chosen its way.
    game.WaitUntil([&] { return !guide.ShownFeet().empty(); }, "the footprints");
    // Compares addresses: it must be this very node, not one of the same name.
    EXPECT_EQ(guide.target.Get(), &Named("ZovezeStand")) << "to the first game's character";
    EXPECT_TRUE(Named("ZovezeMarker").IsActiveSelf());
    for (const char* gate : {"Coin", "Basket", "Trick"}) {
        Node& node = *Named("Gates").At(gate);
        EXPECT_TRUE(node.At("Barrier")->IsActiveSelf()) << gate;
        // Checked apart from the barrier: a barrier on show would not tell whether the entrance
        // still acts as a trigger.
        EXPECT_FALSE(node.At("Entrance")->Get<Collider>()->IsTrigger) << gate;
    }
}

}  // namespace
}  // namespace hoplark
