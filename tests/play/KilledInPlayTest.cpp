#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "backend/ProfileClient.h"
#include "backend/protocol/GameStats.h"
#include "backend/stores/Transaction.h"
#include "drive/RandomPlayer.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "play/PlayTest.h"
#include "server/BackendService.h"
#include "server/store/Profiles.h"
#include "support/FailingDisk.h"
#include "support/TestBackend.h"
#include "support/TestChild.h"

namespace hoplark {
namespace {

using namespace std::chrono_literals;

/// Set in the processes that play: "<data folder>\n<scene>\n<seed>\n<ledger>\n<backend>", the last "-" for the
/// game's own.
constexpr const char* kPlayerVariable = "HOPLARK_KILLED_PLAYER";

/// The games that a life opens, one each, and plays at random: to their lockers, through the rewards, and on.
constexpr const char* kGames[] = {"ZoviDuve", "RezureReze", "Zoveze", "DezodEdod", "Basketball", "DodizazirOder"};

/// More lives, and longer ones, with HOPLARK_KILLS set to their number.
int Lives() {
    const char* asked = std::getenv("HOPLARK_KILLS");
    return asked ? std::stoi(asked) : 6;
}

/// A transaction's own file, not one set aside nor the counter: "Transaction.<n>.R2.profile".
bool IsTransactionFile(const Files::Path& path) {
    const std::string name = path.filename();
    return name.starts_with("Transaction.") && name.ends_with(".profile");
}

/// A record of what a game queued, kept outside its data folder for a check that the game cannot sway: the text of
/// each transaction's file, written once the file stands under its name. So it never claims more than reached the
/// disk, and a kill can leave out only a file that is still in the data folder: its number has not been given out,
/// and so it cannot have been sent.
class QueueLedger {
public:
    /// By the text of each file, whether the game's own thread wrote it, as it writes all that it queues once its
    /// queue has been read. The worker writes the others: stand-ins for damaged files, a queue renumbered, and what
    /// was queued before the queue was read.
    using Entries = std::map<std::string, bool>;

    explicit QueueLedger(const std::filesystem::path& file)
        : descriptor_(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)),
          game_(std::this_thread::get_id()),
          previous_(Files::Sabotage([this](std::string_view operation, const Files::Path& path) {
              Observe(operation, path);
              return false;
          })) {}
    ~QueueLedger() {
        Files::Sabotage(previous_);
        ::close(descriptor_);
    }
    QueueLedger(const QueueLedger&) = delete;
    QueueLedger& operator=(const QueueLedger&) = delete;

    static Entries Read(const std::filesystem::path& file) {
        Entries entries;
        for (const std::string& line : Strings::Split(Files::ReadIfPresent(file).value_or(""), '\n')) {
            if (line.empty()) continue;
            const Json entry = Json::Parse(line);
            entries[entry["file"].AsText()] |= entry["queued"].AsBool();
        }
        return entries;
    }

private:
    /// A file is written under another name and renamed; then its folder is synced, which opens its path again.
    void Observe(std::string_view operation, const Files::Path& path) {
        thread_local Files::Path renamed;
        if (!IsTransactionFile(path)) return;
        if (operation == "rename") {
            renamed = path;
        } else if (std::exchange(renamed, {}) == path && operation == "open") {
            // Past the file layer, which is busy with this operation.
            std::ifstream stored(path, std::ios::binary);
            if (!stored.is_open()) return;
            const std::string text{std::istreambuf_iterator<char>(stored), {}};
            // The game queues on its main thread.
            const bool queued = std::this_thread::get_id() == game_;
            const std::string line = Json::Object({{"queued", queued}, {"file", text}}).Write() + '\n';
            if (::write(descriptor_, line.data(), line.size()) != std::ssize(line)) std::abort();
        }
    }

    const int descriptor_;
    const std::thread::id game_;
    const Files::Saboteur previous_;
};

GameOptions OptionsFor(const std::filesystem::path& folder, std::string scene, unsigned seed) {
    GameOptions options;
    options.width = 640;
    options.height = 480;
    options.scene = std::move(scene);
    options.seed = seed;
    options.platform.dataFolder = folder;
    options.platform.virtualTime = CalendarTime{2025, 5, 14, 12};
    return options;
}

/// Plays at random until it is killed.
void Play(const std::vector<std::string>& arguments) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const LogCapture quiet;
    const QueueLedger ledger(arguments[3]);
    const unsigned seed = std::stoul(arguments[2]);
    GameOptions options = OptionsFor(arguments[0], arguments[1], seed);
    if (arguments[4] != "-") options.platform.settings = {"backendUrl=" + arguments[4]};
    Driver driver(options);
    driver.WaitForScene(arguments[1]);
    // Once the first scene has loaded, which it can only do with the profile loaded, and once the game has ended in
    // the locker, which hands out the game's rewards.
    const auto report = [] { TestChild::Report(); };
    report();
    driver.Watch([&, reported = false]() mutable {
        if (!reported && Scenes::IsLoaded("Locker")) report(), reported = true;
    });
    RandomPlayer(driver, seed).PlayUntil([] { return false; }, 1e9f);
}

/// This test program again, as a player, its errors kept in a file.
TestChild StartPlayer(const std::filesystem::path& folder, const std::string& scene, unsigned seed,
                      const std::filesystem::path& ledger, const std::string& backend,
                      const std::filesystem::path& errors) {
    std::vector<std::string> environment{
        fmt::format("{}={}\n{}\n{}\n{}\n{}", kPlayerVariable, folder.string(), scene, seed, ledger.string(), backend)};
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(passed)) environment.push_back(fmt::format("{}={}", passed, value));
    return TestChild("KilledInPlay.*", std::move(environment), errors);
}

/// What the data folder and the backend show once the game has been opened again and has sent all it had queued.
class KilledInPlay : public PlayTest {
protected:
    /// Opens the lobby on the test's data folder, waits for the queue to be sent, and compares the game's integer block
    /// with the backend's, which it returns.
    VarointData ExpectTheBackendToAgree(const std::string& when) {
        Launch("Lobby", OptionsFor(dataFolder.Path(), "Lobby", 1));
        driver->WaitUntil([] { return ProfileClient::Instance()->WaitingTransactions() == 0; }, "the queue to be sent");
        profile = ProfileClient::Instance()->Profile().ToString();
        const std::string inGame = ProfileClient::Instance()->Varoint().ToJSON();
        driver->Quit();
        driver.reset();
        Database database(BackendDatabase());
        const VarointData onServer = Profiles::ReadBlock(database, profile);
        EXPECT_EQ(onServer.ToJSON(), inGame) << when;
        for (const std::string& name : Files::List(dataFolder.Path()))
            EXPECT_THAT(name, testing::Not(testing::AnyOf(testing::HasSubstr(".damaged."),
                                                          testing::HasSubstr(".stray."), testing::HasSubstr(".wipe."))))
                << when;
        return onServer;
    }
    /// Whether the player has been paid for a game: its experience, or a level that it has gained.
    static bool Earned(const VarointData& block) { return block.ExpPoints > 0 || block.Level > 0; }

    /// Holds that the backend took each transaction of the ledger for `profile` once, and no other: each number, and
    /// each game's reward that the game queued, which leaves its score on the backend.
    void ExpectEachAppliedOnce(const QueueLedger::Entries& ledger) {
        std::map<int, std::vector<std::string>> byNumber;
        std::vector<std::string> rewards;
        for (const auto& [text, queued] : ledger) {
            const std::optional<NumberedTransaction> transaction = NumberedTransaction::FromFileText(text);
            ASSERT_TRUE(transaction) << "a damaged file was queued: " << text;
            byNumber[transaction->number].push_back(text);
            if (queued && transaction->request.starts_with("/rewards/grant?")) {
                GameStats stats;
                stats.FromJSON(Json::Parse(transaction->body)["gamestats"]);
                rewards.push_back(Reward(static_cast<int>(stats.gameType), static_cast<int>(stats.difficulty),
                                         stats.score, stats.time));
            }
        }
        for (const auto& [n, texts] : byNumber) {
            EXPECT_EQ(texts.size(), 1u) << "transaction " << n << " was written twice, as\n"
                                        << texts.front() << "\nand as\n"
                                        << texts.back();
        }
        ASSERT_FALSE(byNumber.empty());
        EXPECT_EQ(byNumber.begin()->first, 0);
        EXPECT_EQ(byNumber.rbegin()->first + 1, std::ssize(byNumber)) << "the numbers queued have a gap";
        EXPECT_FALSE(rewards.empty()) << "no reward was queued";

        Database database(BackendDatabase());
        const auto counter = database.First("SELECT counter FROM devices WHERE profile = ?", {profile});
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->Integer(0), std::ssize(byNumber)) << "numbers that the backend took";
        std::vector<std::string> paid;
        for (const auto& row :
             database.Run("SELECT game, difficulty, score, time FROM scores WHERE profile = ?", {profile})) {
            paid.push_back(Reward(row.Integer(0), row.Integer(1), row.Integer(2), row.Integer(3)));
        }
        std::ranges::sort(rewards);
        std::ranges::sort(paid);
        EXPECT_EQ(paid, rewards) << "the rewards that the backend paid, and those that the game queued";
    }

    std::filesystem::path BackendDatabase() const { return BackendService::DatabaseIn(dataFolder.Path() / "backend"); }
    static std::string Reward(int64_t game, int64_t difficulty, int64_t score, int64_t time) {
        return fmt::format("game {} at {}: {} in {} ms", game, difficulty, score, time);
    }

    std::string profile;  ///< as the last `ExpectTheBackendToAgree` found it
};

// The game is killed at a random moment of each life: while it starts, plays a game, opens its locker's rewards, or
// walks on from there. Every life after finds its profile, and once the queue is sent the backend holds what the
// game holds. Each life keeps a ledger of what it queued, and the backend ends having taken each number of it once
// and paid each game's reward once: nothing queued was lost, nothing paid twice.
TEST_F(KilledInPlay, EveryLifeLoadsTheProfileAndTheBackendTakesWhatItQueuedOnce) {
    if (const char* role = std::getenv(kPlayerVariable)) return Play(Strings::Split(role, '\n'));

    std::mt19937 random(20251229);
    const TempFolder outside;
    const std::filesystem::path ledger = outside / "ledger";
    // The files that the kills left, of which the ledger may lack the last: each was queued by the game, unless the
    // ledger says otherwise.
    std::set<std::string> left;
    const auto keepWhatIsLeft = [&] {
        for (const std::string& name : Files::List(dataFolder.Path()))
            if (IsTransactionFile(name)) left.insert(Files::Read(dataFolder.Path() / name));
    };
    int rewarded = 0;
    TestBackend nowhere;
    nowhere.Stop();
    for (int life = 0; life < Lives(); ++life) {
        const std::string scene = kGames[random() % std::size(kGames)];
        const std::filesystem::path errors = outside / fmt::format("{}.log", life);
        // Every other life that reaches its locker plays off line, as a player far from any connection, on the
        // profile that the life before it loaded: what it queues waits on the disk through the kill, and the next
        // life, killed while it starts, may be sending it.
        const bool offline = life % 6 == 2;
        const TestChild player =
            StartPlayer(dataFolder.Path(), scene, random(), ledger, offline ? nowhere.Url() : "-", errors);
        const auto failure = [&] {
            return fmt::format("life {} in {}{}: {}", life, scene, offline ? " off line" : "",
                               Files::ReadIfPresent(errors).value_or(""));
        };
        // Of three lives, one is killed while it starts, one while it plays, and one while its locker hands out the
        // rewards or after.
        const int stage = life % 3;
        if (stage > 0) {
            ASSERT_TRUE(player.AwaitReport(60s)) << "never opened the game; " << failure();
        }
        if (stage == 2 && player.AwaitReport(60s)) ++rewarded;
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % (stage == 0 ? 1500 : 3000)));
        player.Kill();
        const int status = player.AwaitEnd();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "ended by itself; " << failure();
        keepWhatIsLeft();
    }
    EXPECT_GT(rewarded, 0) << "no game reached its locker";
    {
        // The last run queues too.
        const QueueLedger last(ledger);
        EXPECT_TRUE(Earned(ExpectTheBackendToAgree("after the last kill")));
    }
    QueueLedger::Entries entries = QueueLedger::Read(ledger);
    for (const std::string& text : left) entries.try_emplace(text, true);
    ExpectEachAppliedOnce(entries);
}

/// Game seconds of play on a failing disk in each round.
constexpr float kPlayOnAFullDisk = 40;

/// Of each way of failing, how many n are tried; more with HOPLARK_FULL_DISK_ROUNDS set to their number.
int FullDiskRounds() {
    const char* asked = std::getenv("HOPLARK_FULL_DISK_ROUNDS");
    return asked ? std::stoi(asked) : 3;
}

// The disk fails once at the n-th file operation of a game played at random, or fills up at its n-th write and stays
// full, for a spread of n. The game plays on and quits without a fault, and opened again on a sound disk it loads the
// profile, sends what it queued, and ends with the backend holding what it holds.
TEST_F(KilledInPlay, AFailingOrFullDiskLosesNothingQueuedAndPaysNothingTwice) {
    // What the player was left holding: what could not be queued must not be in it, and all that is must reach the
    // backend.
    VarointData held;
    const auto play = [&](unsigned seed) {
        Driver& game = Launch("ZoviDuve", OptionsFor(dataFolder.Path(), "", seed));
        RandomPlayer(game, seed).PlayUntil([] { return false; }, kPlayOnAFullDisk);
        held = ProfileClient::Instance()->Varoint();
        game.Quit();
        driver.reset();
    };
    int operations = 0, writes = 0;
    {
        const FailingDisk counting([&](std::string_view operation, const Files::Path&) {
            ++operations;
            writes += operation == "write";
            return false;
        });
        play(1);
    }
    ASSERT_GT(writes, 0);
    const VarointData sound = ExpectTheBackendToAgree("after a sound run");
    ASSERT_TRUE(Earned(sound)) << "the sound run paid nothing to compare";
    EXPECT_EQ(sound.ToJSON(), held.ToJSON()) << "after a sound run";

    std::mt19937 random(20251229);
    for (const bool full : {false, true}) {
        for (int round = 0; round < FullDiskRounds(); ++round) {
            const int n = 1 + static_cast<int>(random() % (full ? writes : operations));
            const std::string when = full ? fmt::format("after the disk filled up at write {}", n)
                                          : fmt::format("after operation {} failed", n);
            {
                const FailingDisk disk([full, n, seen = 0](std::string_view operation, const Files::Path&) mutable {
                    if (!full) return ++seen == n;
                    return operation == "write" && ++seen >= n;
                });
                SCOPED_TRACE(when);
                play(random());
            }
            EXPECT_EQ(ExpectTheBackendToAgree(when).ToJSON(), held.ToJSON()) << when;
        }
    }
}

bool IsWithin(const Files::Path& path, const Files::Path& folder) {
    const Files::Path inside = path.lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

// Every file operation in the data folder fails from the first scene on, reads included, so the profile cannot load.
// The loading screen says so, and the log, rather than a bar that stands still for ever; and once the disk works again
// the game goes on by itself. The in-game server's own store stands for a backend elsewhere, and is spared.
TEST_F(KilledInPlay, ADiskThatFailsFromTheStartIsNamedOnTheLoadingScreenUntilItWorksAgain) {
    constexpr std::string_view kSaysWhy = "cannot read or write its saved games";
    const Files::Path data = dataFolder.Path();
    std::optional<FailingDisk> disk;
    Driver& game = Launch("", OptionsFor(data, "", 1), [&](Game&) {
        disk.emplace([data](std::string_view, const Files::Path& path) {
            return IsWithin(path, data) && !IsWithin(path, data / "backend");
        });
    });
    // The profile's worker pauses in real time between its passes.
    game.Watch([] { std::this_thread::sleep_for(3ms); });
    game.WaitUntil([&] { return game.Shows(kSaysWhy); }, "the loading screen to say what is wrong");
    EXPECT_TRUE(Scenes::IsLoaded("Loading"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("error: ProfileClient : The data folder cannot be read or written"));
    Picture("disk-failing.png");

    disk.reset();
    game.WaitForScene("Lobby");
    EXPECT_FALSE(game.Shows(kSaysWhy));
    game.Quit();
}

/// The game on a backend of the test's own, which it can take away and bring back, as a player's connection comes and
/// goes.
class CounterCutShort : public PlayTest {
protected:
    /// Opens the game at `scene`. The profile's worker pauses in real time between its passes, which the driver's
    /// game time would outrun: each frame here takes a few milliseconds.
    Driver& Open(const std::string& scene) {
        GameOptions options = OptionsFor(dataFolder.Path(), scene, 1);
        options.platform.settings = {"backendUrl=" + backend.Url(), "caFile=" + backend.CaFile().string()};
        driver.emplace(options);
        driver->Watch([this] {
            if (patient_) std::this_thread::sleep_for(3ms);
        });
        patient_ = true;
        driver->WaitForScene(scene);
        patient_ = false;
        profile_ = ProfileClient::Instance()->Profile().ToString();
        return *driver;
    }
    /// Lets a game of the foam cubes run out by itself and taps on to the locker, which pays for it.
    void PlayAGame() {
        Open("ZoviDuve");
        driver->WaitForText("Tap to continue");
        driver->Tap("Continue");
        driver->WaitForScene("Locker");
    }
    /// Once all that was queued has gone, what the game holds.
    VarointData Sent() {
        patient_ = true;
        driver->WaitUntil([] { return ProfileClient::Instance()->WaitingTransactions() == 0; }, "the queue to be sent");
        patient_ = false;
        return ProfileClient::Instance()->Varoint();
    }
    void Quit() {
        driver->Quit();
        driver.reset();
    }
    Files::Path CounterFile() const { return dataFolder.Path() / "TransactionCounter.R2.profile"; }
    /// Cuts the counter file to its first half, as "12" to "1".
    void CutTheCounter() {
        const std::string whole = Files::Read(CounterFile());
        ASSERT_GE(whole.size(), 2u) << "too few transactions for a cut to undercut the counter";
        Files::Replace(CounterFile(), whole.substr(0, whole.size() / 2));
    }
    VarointData OnTheBackend() const { return backend.Block(profile_); }

    /// Waiting for the worker, whose pauses are in real time.
    bool patient_ = false;
    std::string profile_;
    TestBackend backend{{}, CalendarTime{2025, 5, 14, 12}};

    void TearDown() override { driver.reset(); }
};

// The counter file is a bare number, so one cut short still reads, as a number below those that the backend has used
// and drops. It is cut after real play: with nothing waiting, before a game on line; before a game that starts off line
// and is sent once the backend is back; and while a game's rewards wait on the disk. Each time the rewards reach the
// backend, once: it ends with the very block that the game holds.
TEST_F(CounterCutShort, LosesNoRewardAndPaysNoneTwice) {
    // Until there are numbers enough for a cut to take one of their digits away.
    VarointData before;
    do {
        PlayAGame();
        before = Sent();
        Quit();
    } while (Files::Read(CounterFile()).size() < 2);
    ASSERT_EQ(OnTheBackend(), before);

    const auto expectPaidOnce = [&](const VarointData& held, const char* when) {
        EXPECT_EQ(OnTheBackend().ToJSON(), held.ToJSON()) << when;
        EXPECT_NE(held, before) << "the game paid nothing " << when;
        before = held;
    };
    CutTheCounter();
    PlayAGame();
    expectPaidOnce(Sent(), "on line");
    Quit();

    CutTheCounter();
    backend.Stop();
    PlayAGame();
    backend.Start();
    expectPaidOnce(Sent(), "off line, then on line");
    Quit();

    backend.Stop();
    PlayAGame();
    const VarointData held = ProfileClient::Instance()->Varoint();
    Quit();
    ASSERT_THAT(Files::List(dataFolder.Path()), testing::Contains(testing::StartsWith("Transaction.")));
    CutTheCounter();
    backend.Start();
    Open("Lobby");
    EXPECT_EQ(Sent(), held);
    Quit();
    expectPaidOnce(held, "with the rewards waiting");
    for (const std::string& name : Files::List(dataFolder.Path()))
        EXPECT_THAT(name, testing::Not(testing::AnyOf(testing::HasSubstr(".damaged."), testing::HasSubstr(".stray."))));
}

}  // namespace
}  // namespace hoplark
