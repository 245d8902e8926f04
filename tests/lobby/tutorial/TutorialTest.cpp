/*
 * Loads the content's tutorial scene with a game's name in the stored settings and checks which
 * help page shows, and that starting an unknown game leaves the player there. The "Tutorial"
 * setting carries the name into the scene, and "Difficulty" goes from 0 to 1 as the scene runs.
 */
#include "engine/scene/Scenes.h"
#include "lobby/LobbyTest.h"
#include "lobby/tutorial/Tutorial.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// The scene "Tutorial" as the lobby opens it before a first game.
struct TutorialTest : LobbyTest {
    /// The help page on show for a game's scene name, or "" for none.
    std::string PageFor(const std::string& gameName) {
        StoredSettings& settings = StoredSettings::Current();
        // Set back to 0 before each load, so the 1 checked below comes from this run of the scene.
        settings.SetInt("Difficulty", 0);
        settings.SetString("Tutorial", gameName);
        Load(content.ReadFile("scenes/Tutorial.yaml"), "Tutorial");
        RunFrames(2);
        EXPECT_EQ(settings.GetInt("Difficulty"), 1) << "the help is put before a game once";
        std::string shown;
        for (const Ref<Node>& page : Named("Pages").Children())
            if (page->IsActiveSelf()) shown += page->Name();
        // Names of all active pages are joined, so two pages on show at once would fail the
        // comparison too.
        return shown;
    }
};

TEST_F(TutorialTest, EveryGameThatTheLobbyLaunchesGetsItsOwnPageButZoviDuve) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"DodizazirOder", "Riot"},  {"Zoveze", "DodgeEm"}, {"RezureReze", "RezureReze"},   {"Basketball", "BasketBall"},
        {"DezodEdod", "DezodEdod"}, {"ZoviDuve", ""},      {"LevelSelect", "LevelSelect"}, {"", ""},
    };
    for (const auto& [game, page] : cases) EXPECT_EQ(PageFor(game), page) << game;
}

TEST_F(TutorialTest, AGameThatIsNotThereIsRefusedAndThePlayerStays) {
    // Only called to open the scene with this name stored; the page it returns does not matter
    // here.
    PageFor("NoSuchGame");
    On<Tutorial>("Screen").StartGame();
    RunSeconds(2);
    EXPECT_TRUE(Scenes::IsLoaded("Tutorial"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("There is no scene \"NoSuchGame\" to go to"));
}

}  // namespace
}  // namespace hoplark
