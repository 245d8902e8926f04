#include "core/demo/DemoController.h"
#include "drive/RandomPlayer.h"
#include "engine/ui/graphics/Image.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "minigame/game/MiniGame.h"
#include "platform/StoredSettings.h"
#include "play/LarkManSaysBot.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// Game seconds that a game may take from its intro to its end screen.
constexpr float kLongestGame = 400;

/// A game on the demo's picker, and how a visitor leaves it.
struct DemoGame {
    const char* scene;
    const char* card;  ///< the name on its card
    enum class Way {
        EndScreenTap,  ///< played by chance to the end screen, whose tap goes on
        Leave,         ///< played by chance to the end screen, and left by its button
        OutOfHearts,   ///< the memory game, whose hearts go only by wrong pounds, then left
        LeaveAtOnce,   ///< the toy, which has no end
    } way;
};

using enum DemoGame::Way;

constexpr DemoGame kGames[] = {
    {"DodizazirOder", "Dudezev Avez", EndScreenTap},
    {"Zoveze", "Zoveze", EndScreenTap},
    {"Basketball", "Basketball", EndScreenTap},
    {"RezureReze", "Rezure Reze", EndScreenTap},
    {"DezodEdod", "Dezod Edod", EndScreenTap},
    {"ZoviDuve", "Zovi Duve", EndScreenTap},
    {"DodgeBall", "Dodge Ball", Leave},
    {"ZevoDarud", "Zevo Darud", Leave},
    {"ColourField", "Colour Field", Leave},
    {"LarkManSays", "LarkManSays", OutOfHearts},
    {"ZuraDuva", "Zura Duva", LeaveAtOnce},
};

void PrintTo(const DemoGame& game, std::ostream* out) {
    *out << game.scene;
}

std::string Picked() {
    return StoredSettings::Current().GetString(DemoController::kPickedGameSetting, "unset");
}

/// The demo build from its start, played through the picker's taps and typing alone.
class Demo : public PlayTest {
protected:
    Driver& Open() {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        options.demo = true;
        Driver& game = Launch("", options);
        game.WaitForScene("DemoScene");
        game.WaitForText("Pick a game!");
        return game;
    }

    /// Types a name and picks the game, on to its help page.
    void Pick(const DemoGame& game) {
        driver->Tap("Field");
        driver->Type("Mia");
        driver->Press(Key::Return);
        driver->Tap(game.card);
        driver->WaitForScene("Tutorial");
        EXPECT_EQ(Picked(), game.scene);
    }

    /// Plays by chance, or leaves at once, to the way out of the game, and takes it.
    void PlayToTheEnd(const DemoGame& game) {
        if (game.way == OutOfHearts) {
            driver->Tap("Easy");
            LarkManSaysBot bot(*driver);
            bot.mistakes = true;
            bot.PlayUntil([] { return LarkManSaysFieldLogic::GetInstance()->gameOver; }, "the last heart to go",
                          kLongestGame);
        } else if (game.way != LeaveAtOnce) {
            RandomPlayer player(*driver, 5);
            const auto ended = [] {
                const Ref<MiniGame> played = MiniGame::GetInstance();
                return Scenes::IsLoaded("Tutorial") || (played && played->HasSendPlayerStats);
            };
            ASSERT_TRUE(player.PlayUntil(ended, kLongestGame)) << "the game never ended";
            if (Scenes::IsLoaded("Tutorial")) return;  // the player found the way out by chance
        }
        if (game.way == EndScreenTap) {
            driver->WaitForText("Tap to continue");
            driver->Tap("Continue");
        } else {
            driver->Tap("Leave");
        }
    }

    /// Holds a finger still where no button is, for longer than the restart asks.
    void HoldStill(float seconds) {
        const Vec2 place{40, 360};
        driver->Swipe(place, place, 0.05f, seconds);
    }
};

class EachDemoGame : public Demo, public testing::WithParamInterface<DemoGame> {};

TEST_P(EachDemoGame, StartsFromThePickerAndLeadsBackToItsHelpPage) {
    const DemoGame& game = GetParam();
    Open();
    Pick(game);
    driver->Tap("Go");
    driver->WaitForScene(game.scene);
    PlayToTheEnd(game);
    driver->WaitForScene("Tutorial");
    driver->Wait(1);
    EXPECT_TRUE(driver->Shows("Hold anywhere to start over"));
    EXPECT_FALSE(driver->Offers("Back")) << "the demo has no lobby to go back to";
    EXPECT_EQ(Picked(), game.scene) << "the same game again, until a restart";
}

INSTANTIATE_TEST_SUITE_P(Picker, EachDemoGame, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<DemoGame>& info) { return std::string(info.param.scene); });

TEST_F(Demo, AnEmptyNameOnlyFlashesAndALongHoldOnTheHelpPageBringsThePickerBack) {
    Open();
    driver->Wait(1);
    Picture("demo-picker.png");
    driver->Tap("Rezure Reze");
    driver->Wait(0.2f);
    Picture("demo-empty-name.png");
    EXPECT_LT(Named("Field").Get<Image>()->Tint.g, 0.5f) << "the name field turns red";
    driver->Wait(3);
    EXPECT_TRUE(Scenes::IsLoaded("DemoScene"));
    EXPECT_EQ(Picked(), "");

    Pick({"RezureReze", "Rezure Reze", EndScreenTap});
    driver->WaitForText("Swipe in the air for a trick");
    Picture("demo-help.png");
    // A short touch is not enough; a hold of a few seconds is.
    HoldStill(1);
    driver->Wait(1);
    EXPECT_TRUE(Scenes::IsLoaded("Tutorial"));
    HoldStill(5);
    driver->WaitForScene("DemoScene");
    driver->WaitForText("Pick a game!");
    EXPECT_EQ(Picked(), "") << "the restart forgets the pick";
}

}  // namespace
}  // namespace hoplark
