#include <cstdlib>

#include "core/audio/SoundPoolManager.h"
#include "minigame/locker/LockerHandeler.h"
#include "platform/StoredSettings.h"
#include "platform/Strings.h"
#include "play/LockerTaps.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// The locker opened on its own shows the result of a sample game; a player taps through it by touch alone.
class Locker : public PlayTest, public testing::WithParamInterface<Vec2> {
protected:
    static LockerHandeler& Handler() { return *Named("Locker").Get<LockerHandeler>(); }

    /// With HOPLARK_PICTURES set to a folder, keeps a picture of each stage there.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("HOPLARK_PICTURES"))
            driver->Screenshot(std::filesystem::path(folder) /
                               fmt::format("{}-{}x{}.png", name, GetParam().x, GetParam().y));
    }
};

TEST_P(Locker, APlayerTapsThroughStarsPrizesAndExperienceToAnotherGo) {
    GameOptions options;
    options.width = static_cast<int>(GetParam().x);
    options.height = static_cast<int>(GetParam().y);
    Driver& game = Launch("Locker", options);
    // The pool lists any sound asked for and not found, on an overlay that the pictures are better without.
    SoundPoolManager::GetInstance()->DSettings.Enabled = !std::getenv("HOPLARK_PICTURES");
    game.Wait(1.5f);
    Picture("stars");
    game.WaitUntil([] { return Handler().IsActivated(); }, "the end of the star count");

    if (Handler().OpenLocker) {
        game.WaitForText("Tap the locker!");
        game.Tap("LockerBody");
        game.WaitUntil(
            [] {
                return WrappedPrizeTiles().size() == Handler().tempReward.items.size() +
                                                         (Handler().tempReward.larkBucks > 0) +
                                                         (Handler().tempReward.larkTokens > 0);
            },
            "the prizes to come out");
        game.Wait(0.5f);
        Picture("prizes");
        for (int taps = 0; taps < 10 && !WrappedPrizeTiles().empty(); ++taps) {
            game.Touch(WrappedPrizeTiles().front());
            game.Wait(0.2f);
        }
        EXPECT_TRUE(WrappedPrizeTiles().empty());
        game.Wait(0.6f);
        Picture("prizes-open");
        std::string newest;
        for (const auto& [idx, count] : Handler().tempReward.items) newest += std::to_string(idx) + ";";
        EXPECT_EQ(StoredSettings::Current().GetString("NewestItems"), newest);
    } else {
        game.WaitForText("No prize this time");
    }
    game.Wait(1.5f);
    Picture("experience");
    // The level that the game's experience pays for comes with its LarkToken.
    if (Handler().tempReward.larkTokens > 0) {
        game.WaitForText("LEVEL UP!");
        game.Wait(0.7f);
        Picture("levelup");
    }
    game.WaitForText("Play again");
    game.Wait(0.5f);
    Picture("retry");

    // Every sound that the locker asked for was there to be played.
    EXPECT_EQ(SoundPoolManager::GetInstance()->DSettings.ErrorList, "");

    // A new player has not unlocked Medium, so the retry is at once, at the difficulty just played.
    game.Tap("Play again");
    if (Scenes::Lookup("DodizazirOder")) {
        game.WaitForScene("DodizazirOder");
        EXPECT_EQ(StoredSettings::Current().GetInt("Difficulty"), 1);
    } else {
        game.Wait(1);
        EXPECT_TRUE(game.Shows("Play again"));
        EXPECT_TRUE(Strings::Contains(log.Text(), "There is no scene \"DodizazirOder\""));
    }
}

// 4:3, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Screens, Locker, testing::Values(Vec2(1024, 768), Vec2(1280, 720), Vec2(1680, 720)));

}  // namespace
}  // namespace hoplark
