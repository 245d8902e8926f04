#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "bench/Benchmarks.h"
#include "drive/Driver.h"
#include "drive/RandomPlayer.h"
#include "engine/scene/Scenes.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;
using GameState = MiniGame::eGameStates;

constexpr const char* kLobby = "Lobby";
/// Hard: the most items on the courts, and the endless multiplier.
constexpr int kDifficulty = 3;
/// A picture is drawn, counted and timed twice a game second. With HOPLARK_PICTURES set, the busiest of each scene is
/// kept in that folder.
constexpr int kFramesBetweenPictures = 30;
constexpr float kEndScreenSeconds = 6;
/// Game seconds after which the random player gives up on a game's end.
constexpr float kLongestPlay = 240;
/// The memory game and the toy are played for this long: the toy has no end, and the memory game's end needs pounds
/// out of turn that chance takes long to make.
constexpr float kOpenPlay = 60;
constexpr unsigned kSeed = 5;
constexpr int kRounds = 50;
constexpr float kRoundPlay = 5;

/// A walk that a player might make: hops in every direction, runs into the walls and stands still.
struct Move {
    Vec2 stick;
    float seconds;
};
constexpr Move kWalk[] = {
    {{1, 0}, 1.4f},   {{0, 1}, 1.4f}, {{-1, 0}, 2.8f}, {{0, -1}, 2.8f}, {{1, 0}, 2.8f}, {{0, 0}, 1.5f},  {{1, 1}, 1.4f},
    {{-1, -1}, 2.1f}, {{0, 0}, 1.1f}, {{1, -1}, 1.4f}, {{-1, 1}, 1.4f}, {{0, 1}, 1.4f}, {{-1, 0}, 1.4f}, {{0, 0}, 1.7f},
};
/// The action button is pressed at this rhythm, which drifts against the jumps' own so that presses fall low and high,
/// and held for a while after every other press, which now and then charges a ground pound.
constexpr int kFramesBetweenPresses = 41;
constexpr int kFramesHeld = 40;

/// The games in play, each opened from the lobby at its hardest.
struct GameToPlay {
    const char* scene;
    bool hasEnd;  ///< whether its play ends by itself, as a mini-game's clock or lives do
};
constexpr GameToPlay kGames[] = {
    {"DodizazirOder", true},     {"Zoveze", true},
    {"DezodEdod", true},         {"RezureReze", true},
    {"Basketball", true},        {"ZoviDuve", true},
    {"DodgeBall", true},         {"ZevoDarud", true},
    {"ColourField", true},       {"ColourFieldMission", true},
    {"ColourFieldVersus", true}, {"LarkManSays", false},
    {"ZuraDuva", false},
};

GameState StateOf() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    return game ? game->GameState : GameState::None;
}

double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// What one scene cost while it was played: its frames' logic, and its pictures.
struct Row {
    std::string scene;
    std::vector<double> logic;
    std::vector<double> pictures;  ///< milliseconds
    std::vector<double> loads;     ///< seconds
    int triangles = 0;
    int draws = 0;
    double residentMb = 0;
    double secondsPlayed = 0;
    std::string note;

    /// Counts a frame, if this scene is the one on the screen.
    void Frame(Driver& driver) {
        if (Scenes::Active().Name() != scene) return;
        logic.push_back(driver.LastLogicMs());
        if (logic.size() % kFramesBetweenPictures != 0) return;
        const Driver::Stats stats = driver.Measure();
        if (stats.triangles > triangles && std::getenv("HOPLARK_PICTURES")) {
            driver.Screenshot(std::filesystem::path(std::getenv("HOPLARK_PICTURES")) / (scene + "-busiest.png"));
        }
        triangles = std::max(triangles, stats.triangles);
        draws = std::max(draws, stats.draws);
        residentMb = std::max(residentMb, stats.residentMb);
        pictures.push_back(stats.pictureMs);
    }

    /// A frame is its logic and its picture, one after the other.
    double PicturesASecond() const { return 1000 / (Percentile(logic, 50) + Percentile(pictures, 50)); }

    /// The columns whose figure misses its target.
    std::string Misses() const {
        std::vector<std::string_view> missed;
        if (Percentile(logic, 50) >= 2) missed.push_back("logic");
        if (Percentile(logic, 99) >= 6) missed.push_back("99th");
        if (triangles >= 60000) missed.push_back("triangles");
        if (draws >= 200) missed.push_back("draws");
        if (PicturesASecond() < 30) missed.push_back("pictures");
        if (std::ranges::max(loads) >= 0.5) missed.push_back("load");
        if (residentMb >= 350) missed.push_back("RSS");
        return missed.empty() ? "" : fmt::format("MISSES {}", fmt::join(missed, ", "));
    }
};

/// Loads a scene and waits until it stands, the lobby with its hall. Returns the seconds it took.
double Load(Driver& driver, const std::string& scene) {
    return Milliseconds([&] {
               Scenes::Load(scene);
               driver.WaitForScene(scene);
               if (scene == kLobby) {
                   driver.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; },
                                    "the hall");
               }
           }) /
           1000;
}

/// Walks the stick round the course above and presses the action button at its rhythm, until `done` holds.
void Walk(Driver& driver, const std::function<bool()>& done) {
    int frame = 0;
    for (size_t move = 0; !done(); move = (move + 1) % std::size(kWalk)) {
        driver.Post({.kind = Kind::Stick, .position = kWalk[move].stick});
        for (int frames = RoundToInt(kWalk[move].seconds * 60); frames > 0 && !done(); --frames, ++frame) {
            if (frame % kFramesBetweenPresses == 0) driver.Post({Kind::KeyDown, Key::Space});
            if (frame % kFramesBetweenPresses == 3 && (frame / kFramesBetweenPresses) % 2 == 0)
                driver.Post({Kind::KeyUp, Key::Space});
            if (frame % kFramesBetweenPresses == kFramesHeld) driver.Post({Kind::KeyUp, Key::Space});
            driver.Step();
        }
    }
    driver.Post({Kind::Stick});
    driver.Post({Kind::KeyUp, Key::Space});
    driver.Step();
}

/// Opens a game from the lobby, plays it as a visitor would until its play ends or the player gives up, watches its
/// end, and goes back to the lobby, whose load is counted for the lobby's row.
Row PlayGame(Driver& driver, const GameToPlay& game, Row& lobby) {
    Row row{.scene = game.scene};
    // A load's frames count for its own column alone.
    row.loads.push_back(Load(driver, row.scene));
    driver.Watch([&] { row.Frame(driver); });
    const size_t before = row.logic.size();
    const bool playing = [&] {
        if (!game.hasEnd) return false;
        driver.WaitUntil([] { return StateOf() >= GameState::Play; }, "the play");
        return true;
    }();
    const auto over = [&] { return Scenes::Active().Name() != row.scene || (playing && StateOf() != GameState::Play); };
    bool ended = false;
    if (row.scene == "DodizazirOder") {
        // The coin game's court is crossed in a round that a player would make, rather than by chance.
        Walk(driver, over);
        ended = true;
    } else {
        RandomPlayer player(driver, kSeed);
        ended = player.PlayUntil(over, game.hasEnd ? kLongestPlay : kOpenPlay) && game.hasEnd;
    }
    row.secondsPlayed = static_cast<double>(row.logic.size() - before) / 60;
    if (game.hasEnd && !ended) row.note = fmt::format("no end in {:g} s", kLongestPlay);
    if (Scenes::Active().Name() != row.scene) row.note = fmt::format("left for {}", Scenes::Active().Name());
    driver.Wait(kEndScreenSeconds);

    driver.Watch({});
    lobby.loads.push_back(Load(driver, kLobby));
    return row;
}

void PrintTable(const std::vector<Row>& rows) {
    fmt::print("{:<20} {:>8} {:>8} {:>9} {:>6} {:>9} {:>7} {:>7} {:>7}  {}\n", "scene", "logic ms", "99th ms",
               "triangles", "draws", "pictures", "load s", "RSS MB", "played", "");
    fmt::print("{:<20} {:>8} {:>8} {:>9} {:>6} {:>9} {:>7} {:>7} {:>7}  {}\n", "targets", "< 2", "< 6", "< 60000",
               "< 200", ">= 30", "< 0.5", "< 350", "s", "");
    for (const Row& row : rows) {
        std::string note = row.Misses();
        if (!row.note.empty()) note += (note.empty() ? "" : "; ") + row.note;
        fmt::print("{:<20} {:>8.2f} {:>8.2f} {:>9} {:>6} {:>9.1f} {:>7.2f} {:>7.0f} {:>7.0f}  {}\n", row.scene,
                   Percentile(row.logic, 50), Percentile(row.logic, 99), row.triangles, row.draws,
                   row.PicturesASecond(), std::ranges::max(row.loads), row.residentMb, row.secondsPlayed, note);
    }
    std::fflush(stdout);
}

}  // namespace

void BenchTable() {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    std::optional<Driver> driver;
    // The loading screen stays for one and a half seconds at least. Game time is virtual, so the wait passes as fast
    // as frames run, but no faster than real time while other threads work: the wall time holds all the work, and at
    // most the wait besides.
    const double launch = Milliseconds([&] {
        driver.emplace(options, [](Game&) { StoredSettings::Current().SetInt("Difficulty", kDifficulty); });
        driver->WaitForScene(kLobby);
        driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; },
                          "the hall");
    });

    // The platform's clock, which also runs through the frames in which the world is held.
    const double launchSeconds = static_cast<double>(driver->Running().platform.clock.ElapsedMs()) / 1000;

    Row lobby{.scene = kLobby};
    const auto walkTheLobby = [&] {
        driver->Watch([&] { lobby.Frame(*driver); });
        int frames = 0;
        Walk(*driver, [&] { return ++frames > 60 * 30; });
        driver->Watch({});
    };
    walkTheLobby();
    std::vector<Row> rows;
    for (const GameToPlay& game : kGames) rows.push_back(PlayGame(*driver, game, lobby));
    walkTheLobby();
    lobby.secondsPlayed = static_cast<double>(lobby.logic.size()) / 60;
    rows.insert(rows.begin(), lobby);
    PrintTable(rows);

    // Rounds of lobby, game, lobby, through the games in turn, each played a little by chance.
    const double before = driver->Measure().residentMb;
    std::vector<double> after;
    for (int round = 0; round < kRounds; ++round) {
        const std::string scene = kGames[round % std::size(kGames)].scene;
        Load(*driver, scene);
        RandomPlayer(*driver, kSeed + round).PlayUntil([&] { return Scenes::Active().Name() != scene; }, kRoundPlay);
        Load(*driver, kLobby);
        driver->Wait(1);
        after.push_back(driver->Measure().residentMb);
    }
    Report("launch to the lobby with its hall, at most this beyond the waits", launch / 1000, "s", 1.5);
    Report("launch to the lobby with its hall, in game time with the waits", launchSeconds, "s");
    Report("resident memory, peak", PeakResidentMb(), "MB", 350);
    Report(fmt::format("resident memory in the lobby before {} rounds of lobby, game, lobby", kRounds), before, "MB");
    Report(fmt::format("resident memory in the lobby after them"), after.back(), "MB");
    Report("growth over the rounds", 100 * (after.back() - before) / before, "%", 5);
    Report("growth from the 10th round to the last", 100 * (after.back() - after[9]) / after[9], "%", 5);
}

}  // namespace hoplark
