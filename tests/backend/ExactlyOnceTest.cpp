#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <random>

#include "backend/worker/ProfileParts.h"
#include "backend/worker/ProfileWorker.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "support/LogCapture.h"
#include "support/TestBackend.h"
#include "support/TestChild.h"

namespace hoplark {
namespace {

using namespace std::chrono_literals;
using Fault = TestBackend::Fault;

/// Set in the processes that play: "<life>\n<data folder>\n<backend URL>\n<CA file>".
constexpr const char* kPlayerVariable = "HOPLARK_TEST_PLAYER";
/// A player writes a byte here when it starts, and one for each transaction that it has queued.
constexpr int kLives = 28;
constexpr unsigned kSeed = 20250514;

std::string NameOf(int life, int index) {
    return fmt::format("{}-{}", life, index);
}

void Report() {
    TestChild::Report();
}

/// Queues transactions until it is killed. In the life after the last it only sends what is left.
void Play(const std::vector<std::string>& arguments) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const LogCapture quiet;
    const int life = std::stoi(arguments[0]);
    Platform platform(
        {.dataFolder = arguments[1], .settings = {"backendUrl=" + arguments[2], "caFile=" + arguments[3]}});
    ProfileParts parts(platform, {});
    parts.Init();
    ProfileWorker worker(parts);
    Report();
    worker.StartThread();
    for (int index = 0; life < kLives || !parts.readyForAction || parts.transactions.Waiting() > 0;) {
        if (parts.readyForAction && life < kLives) {
            parts.transactions.Push(
                Transaction::Make("/survey/submit", "data=1&name=" + NameOf(life, index++), "{}", 1));
            parts.variables.Access("Played", "");
            Report();
        }
        parts.wakeUp.Signal();
        std::this_thread::sleep_for(5ms);
    }
}

/// This test program again, as a player, once it has started.
class PlayerProcess : public TestChild {
public:
    PlayerProcess(int life, const std::filesystem::path& folder, const TestBackend& backend)
        : TestChild("ExactlyOnce.*", Environment(life, folder, backend)) {
        if (!AwaitReport()) throw std::runtime_error("the player did not start");
    }

private:
    static std::vector<std::string> Environment(int life, const std::filesystem::path& folder,
                                                const TestBackend& backend) {
        // A race must end the player, which the test notices, since a killed process reports nothing at its exit.
        const char* options = getenv("TSAN_OPTIONS");
        return {fmt::format("{}={}\n{}\n{}\n{}", kPlayerVariable, life, folder.string(), backend.Url(),
                            backend.CaFile().string()),
                fmt::format("TSAN_OPTIONS={} halt_on_error=1", options ? options : "")};
    }
};

TEST(ExactlyOnce, EveryTransactionIsAppliedOnceAndInOrderWhateverIsLostOrKilled) {
    if (const char* role = getenv(kPlayerVariable)) return Play(Strings::Split(role, '\n'));

    const LogCapture log;
    const TempFolder folder;
    TestBackend backend;
    backend.Sabotage([random = std::mt19937(kSeed)](const ServerRequest&) mutable {
        const unsigned roll = random() % 10;
        return roll == 0 ? Fault::LoseRequest : roll == 1 ? Fault::LoseReply : Fault::None;
    });
    std::mt19937 random(kSeed);
    const auto aWhile = [&] { std::this_thread::sleep_for(std::chrono::microseconds(random() % 80'000)); };

    std::vector<int> queued(kLives);
    for (int life = 0; life < kLives; ++life) {
        const PlayerProcess player(life, folder.Path(), backend);
        // Some die while starting up. The others are waited for, so that a slow machine tests as much as a fast one.
        if (life % 4 != 0) queued[life] += player.AwaitReport();
        aWhile();
        if (random() % 3 == 0) backend.Stop(), aWhile(), backend.Start(), aWhile();
        player.Kill();
        while (player.AwaitReport()) ++queued[life];
        const int status = player.AwaitEnd();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "life " << life << " ended by itself";
    }
    ASSERT_EQ(PlayerProcess(kLives, folder.Path(), backend).AwaitEnd(), 0);

    const Json record = Json::Parse(Files::Read(folder / "Device.R2.profile"));
    const std::vector<std::string> applied = backend.Surveys(record["profile"].AsText());
    std::vector<std::string> expected;
    for (int life = 0; life < kLives; ++life) {
        for (int index = 0; index < queued[life]; ++index) expected.push_back(NameOf(life, index));
        // One more may have reached the disk in the instant before the kill.
        const std::string unreported = NameOf(life, queued[life]);
        if (std::ranges::count(applied, unreported) > 0) expected.push_back(unreported);
    }
    EXPECT_EQ(applied, expected);
    EXPECT_GT(std::ranges::count(backend.Requests(), "/survey/submit"), std::ssize(applied))
        << "nothing was sent twice";
    EXPECT_EQ(std::ranges::count(backend.Requests(), "/nop"), 0);
    RecordProperty("transactions", static_cast<int>(applied.size()));
}

}  // namespace
}  // namespace hoplark
