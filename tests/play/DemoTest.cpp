#include "core/demo/DemoController.h"
#include "drive/RandomPlayer.h"
#include "engine/ui/graphics/Image.h"
#include "platform/StoredSettings.h"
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
        OutOfHearts,   ///< the memory game, whose hearts go only by pounds out of turn, then left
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

    /// Plays by chance, or leaves at once, to the way out of the game, and takes it. Only what is on the screen
    /// tells the end: the end screen's tap or its "Leave" button that can be touched.
    void PlayToTheEnd(const DemoGame& game) {
        if (game.way == OutOfHearts) {
            // One heart on the hardest level: the first pound on a field out of turn ends the game.
            driver->Tap("Hard");
            PoundBlindly();
        } else if (game.way != LeaveAtOnce) {
            RandomPlayer player(*driver, 5);
            const auto ended = [this] {
                return Scenes::IsLoaded("Tutorial") || driver->Offers("Continue") || driver->Offers("Leave");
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

    /// Hops somewhere and tries a ground pound there, again and again, as a child who has not watched the fields:
    /// a press meant to come low in a jump, then the button held through the top of the next. Not knowing when the
    /// avatar is low, each try comes a little later in the bounce than the one before.
    void PoundBlindly() {
        constexpr Vec2 kHops[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        float started = 0;
        for (int attempt = 0; !driver->Offers("Leave"); ++attempt) {
            ASSERT_LT(started, kLongestGame) << "the last heart never went";
            driver->Stick(kHops[attempt % 4], 0.3f);
            driver->Wait(0.09f * static_cast<float>(attempt % 13));
            driver->Press(Key::Space);
            driver->Wait(0.5f);
            driver->Post({InputEvent::Kind::KeyDown, Key::Space});
            driver->Wait(1.5f);
            driver->Post({InputEvent::Kind::KeyUp, Key::Space});
            driver->Wait(0.5f);
            started += 2.8f + 0.09f * static_cast<float>(attempt % 13);
        }
        EXPECT_TRUE(driver->Shows("Out of hearts!"));
    }

    /// Holds a finger still where no button is, for longer than the restart asks.
    void HoldStill(float seconds) {
        const Vec2 place{40, 360};
        driver->Swipe(place, place, 0.05f, seconds);
    }
};

class EachDemoGame : public Demo, public testing::WithParamInterface<DemoGame> {};

TEST_P(EachDemoGame, StartsFromThePickerLeadsBackToItsHelpPageAndAHoldThereBringsThePickerBack) {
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
    // After the game, too, a long hold starts afresh with the picker.
    HoldStill(5);
    driver->WaitForScene("DemoScene");
    driver->WaitForText("Pick a game!");
    EXPECT_EQ(Picked(), "");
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
    EXPECT_TRUE(driver->Shows("Type your name first!"));
    driver->Wait(4);
    EXPECT_FALSE(driver->Shows("Type your name first!")) << "gone with the flash";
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
