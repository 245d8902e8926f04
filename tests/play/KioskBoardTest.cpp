#include <csignal>
#include <fstream>
#include <set>

#include "core/kiosk/FranchiseController.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/ui/graphics/Image.h"
#include "engine/video/FullScreenMovie.h"
#include "platform/StoredSettings.h"
#include "play/KioskRoad.h"
#include "play/OtherProgram.h"
#include "play/PlayTest.h"
#include "progression/scores/TrophyRanking.h"
#include "support/Pictures.h"

namespace hoplark {
namespace {

// Under the address sanitizer, which runs every frame many times slower, the day is cut to a sixth and memory is not
// weighed (its quarantine holds freed blocks on purpose); the plain run plays the whole day.
#if defined(__SANITIZE_ADDRESS__)
constexpr float kHour = 600;
constexpr bool kWeighMemory = false;
#else
constexpr float kHour = 3600;
constexpr bool kWeighMemory = true;
#endif
constexpr float kHeard = 0.02f;
constexpr int kFilmFrames = 60;

/// The backend as a program of its own, stopped and started again on the same port and data, as a park's server
/// that goes away for a while.
class ComingAndGoingBackend {
public:
    /// The park's playlist holds a film that the backend does not have.
    ComingAndGoingBackend() {
        std::ofstream(folder_.Path() / "playlists.yaml") << "PLhoplarkparkfilms: [BounceTogether, Missing, ParkTour]\n";
        Start();
    }
    void Start() {
        program_.emplace(fmt::format("{} --port {} --data {}", OtherProgram::Path("hoplark-server"), port_,
                                     folder_.Path().string()));
        const std::vector<std::string> heard = Strings::Split(program_->ReadLine(), ' ');
        ASSERT_GE(heard.size(), 3u) << "the backend did not say where it listens";
        url_ = heard[2];
        port_ = std::stoi(url_.substr(url_.rfind(':') + 1));
    }
    void Stop() {
        program_->End(SIGTERM);
        program_.reset();
    }
    std::vector<std::string> Settings() const {
        return {"backendUrl=" + url_, "caFile=" + (folder_.Path() / "certificate.pem").string()};
    }

private:
    TempFolder folder_;
    int port_ = 0;
    std::string url_;
    std::optional<OtherProgram> program_;
};

/// The park's screen, left alone for a working day and more.
struct KioskBoard : PlayTest {
    /// Looked up again only when the scene has changed.
    TrophyRanking* Board() {
        if (!board_) {
            if (const Ref<Node> node = Scenes::FindNamed("ParkBoard")) board_ = node->Get<TrophyRanking>();
        }
        return board_ ? board_.Get() : nullptr;
    }

    /// What the screen has shown, counted frame by frame.
    struct Seen {
        std::set<std::tuple<GameType, GameDifficulty, ScoreboardMode, ScoreboardLocal>> boards;
        int films = 0;
        std::array<int, 2> filmsOf{};   ///< by list: the brand's, the park's
        std::array<bool, 2> heardOf{};  ///< the film's sound in the mix
        std::array<bool, 2> shownOf{};  ///< the film's picture on the screen
        int parkStepsWithoutFilm = 0;
    };

    /// A film counts once it has held the screen for a second: a fetch that fails holds it only for a moment.
    void Watch(Seen& seen, bool backendUp) {
        int heldFrames = 0;
        int step = -1;
        bool filmThisStep = false;
        driver->Watch([this, &seen, backendUp, heldFrames, step, filmThisStep]() mutable {
            TrophyRanking* board = Board();
            if (!board) return;
            const int list = board->currentDType == 14 ? 1 : 0;
            if (board->currentDType != step) {
                if (step == 14 && backendUp && !filmThisStep) ++seen.parkStepsWithoutFilm;
                step = board->currentDType;
                filmThisStep = false;
            }
            if (FullScreenMovie::Current().Holding()) {
                if (++heldFrames == kFilmFrames) {
                    ++seen.films;
                    ++seen.filmsOf[list];
                    filmThisStep = true;
                }
                for (const Vec2& sample : Audio::TakeMix()) {
                    seen.heardOf[list] =
                        seen.heardOf[list] || std::max(std::abs(sample.x), std::abs(sample.y)) > kHeard;
                }
            } else {
                heldFrames = 0;
            }
            if (!board->changing)
                seen.boards.emplace(board->currentGame, board->currentDifficulty, board->currentMode,
                                    board->currentLocal);
        });
    }

    /// Weighed between films, whose decoder holds some megabytes while it plays.
    double BoardsResidentMb() {
        driver->WaitUntil([] { return !FullScreenMovie::Current().Holding(); }, "a board between films");
        return driver->Measure().residentMb;
    }

    Ref<TrophyRanking> board_;
};

/// A film's picture: not black, and not one colour.
bool ShowsAPicture() {
    Graphics::Draw();
    const Bitmap screen = Graphics::Capture();
    std::set<std::tuple<int, int, int>> colours;
    bool lit = false;
    for (float x = 0.1f; x < 1; x += 0.2f) {
        for (float y = 0.1f; y < 1; y += 0.2f) {
            const Pixel pixel = PixelAt(screen, x, y);
            colours.emplace(pixel.r / 32, pixel.g / 32, pixel.b / 32);
            lit = lit || pixel.r + pixel.g + pixel.b > 120;
        }
    }
    return lit && colours.size() >= 3;
}

TEST_F(KioskBoard, LeftAloneForEightHoursWithTheBackendGoingAwayItKeepsCyclingAndItsMemoryStaysFlat) {
    ComingAndGoingBackend backend;
    Launch("", KioskOptions(backend.Settings()));
    Audio::OpenLoopback();
    TapTheKioskCode(*driver);
    // Nobody touches the park's screen: it opens the boards by itself.
    driver->WaitForScene("TrophyScene");

    // The first hour: boards turn, films of both lists play, with sound and pictures.
    Seen first;
    Watch(first, true);
    for (float waited = 0; waited < kHour; waited += 10) {
        driver->Wait(10);
        TrophyRanking* board = Board();
        ASSERT_TRUE(board);
        const int list = board->currentDType == 14 ? 1 : 0;
        if (FullScreenMovie::Current().Holding() && !first.shownOf[list]) {
            first.shownOf[list] = ShowsAPicture();
            if (first.shownOf[list]) Picture(list ? "kiosk-park-film.png" : "kiosk-brand-film.png");
        }
    }
    if (kHour >= 3600) {
        EXPECT_EQ(first.boards.size(), 60u) << "every game, difficulty, scope and time span";
    }
    EXPECT_GE(first.filmsOf[0], 20 * kHour / 3600);
    EXPECT_GE(first.filmsOf[1], 10 * kHour / 3600);
    EXPECT_TRUE(first.heardOf[0] && first.heardOf[1]) << "the films' sound";
    EXPECT_TRUE(first.shownOf[0] && first.shownOf[1]) << "the films' pictures";
    EXPECT_EQ(first.parkStepsWithoutFilm, 0) << "the missing film gives its turn to the next";
    Picture("kiosk-board.png");
    const double warm = BoardsResidentMb();

    // An hour with the backend away: the boards go on turning with what they have, and the films' steps pass.
    backend.Stop();
    Seen away;
    Watch(away, false);
    for (float waited = 0; waited < kHour; waited += 60) driver->Wait(60);
    EXPECT_GE(away.boards.size(), 40 * kHour / 3600);
    EXPECT_EQ(away.films, 0) << "no film can be fetched";
    EXPECT_TRUE(Board()) << "still the boards";

    // It comes back, and the rest of the day runs as the first hour did.
    backend.Start();
    Seen later;
    Watch(later, true);
    for (float waited = 0; waited < 6 * kHour; waited += 60) driver->Wait(60);
    EXPECT_GE(later.filmsOf[0], 100 * kHour / 3600);
    EXPECT_GE(later.filmsOf[1], 50 * kHour / 3600);
    EXPECT_EQ(later.parkStepsWithoutFilm, 0);
    EXPECT_TRUE(Scenes::IsLoaded("TrophyScene"));
    const double end = BoardsResidentMb();
    if (kWeighMemory) {
        EXPECT_LT(end, warm * 1.05) << "resident memory after warm-up " << warm << " MB, after eight hours " << end;
    }
}

TEST_F(KioskBoard, HoldingTheReturnButtonLeavesForTheParksScreenAndAShortPressDoesNot) {
    ComingAndGoingBackend backend;
    Launch("", KioskOptions(backend.Settings()));
    TapTheKioskCode(*driver);
    driver->WaitForScene("TrophyScene");
    driver->WaitUntil([this] { return Board() && !Board()->changing && Board()->seeCharacter; }, "a board that stands");

    Vec2 button{0};
    for (const Sight& sight : LookAtScreen()) {
        if (sight.name == "Return") button = sight.place;
    }
    ASSERT_NE(button, Vec2(0));
    using Kind = InputEvent::Kind;
    driver->Post({.kind = Kind::FingerDown, .position = button});
    driver->Wait(Board()->HoldTime / 2);
    const float fill = Named("Ring").Get<Image>()->FillAmount;
    EXPECT_NEAR(fill, 0.5f, 0.05f) << "the ring fills as the button is held";
    Picture("kiosk-return-held.png");
    driver->Post({.kind = Kind::FingerUp, .position = button});
    driver->Wait(1);
    EXPECT_TRUE(Scenes::IsLoaded("TrophyScene")) << "let go too soon";
    EXPECT_EQ(Board()->_time, 0);
    EXPECT_EQ(Named("Ring").Get<Image>()->FillAmount, 0);

    driver->Swipe(button, button, 0, Board()->HoldTime + 0.2f);
    driver->WaitForScene(FranchiseController::kSelectionScene);
}

TEST_F(KioskBoard, TheStaffLinkTheParksPlaylistByTypingItsAddressOnTheFilmsPage) {
    ComingAndGoingBackend backend;
    Launch("", KioskOptions(backend.Settings()));
    TapTheKioskCode(*driver);
    driver->WaitForScene(FranchiseController::kSelectionScene);
    driver->Wait(1);
    driver->Tap("Tap to start!");
    driver->Tap("Settings");
    driver->Tap("Films");
    driver->WaitForText("current playlist: PLhoplarkparkfilms");
    const auto stored = [] { return StoredSettings::Current().GetString(FranchiseController::kPlayListSetting); };

    const std::string words = "our films";
    driver->Tap("Link");
    driver->Type(words);
    driver->Press(Key::Return);
    driver->WaitForText("Text entered is not a playlist link.");
    EXPECT_EQ(stored(), "PLhoplarkparkfilms");

    driver->Tap("Link");
    for (size_t k = 0; k < words.size(); ++k) driver->Press(Key::Backspace);
    driver->Type("https://videos.example/playlist?list=PLhoplarkbrandfilms&si=share");
    driver->Press(Key::Return);
    driver->WaitForText("Succes! Playlist is linked and saved.");
    EXPECT_EQ(stored(), "PLhoplarkbrandfilms");
    Picture("kiosk-playlist-linked.png");
}

}  // namespace
}  // namespace hoplark
