/*
 * Runs the backend in two ways: as an object inside the test, and as the separate program
 * hoplark-server, driven through its arguments, its output and signals. In both, the client must
 * be given the backend's certificate before a fetch succeeds. ServerProgram owns the process, and
 * a test reads its lines first and then calls End for the exit code.
 */
#include "server/LocalBackend.h"

#include <sys/wait.h>

#include <csignal>

#include "platform/InstallationSettings.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

/// `hoplark-server`, with both its outputs in one pipe.
class ServerProgram {
public:
    explicit ServerProgram(const std::string& arguments) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hoplark-server";
        // The shell prints its own process id and exec then puts the server in its place under the
        // same id. Without exec, a signal could reach the shell and leave the server running.
        output_ = popen(fmt::format("echo $$; exec '{}' {} 2>&1", program.string(), arguments).c_str(), "r");
        process_ = std::stoi(ReadLine());
    }
    ~ServerProgram() {
        // End leaves output_ null, so this acts only when a test stopped early. The kill comes
        // first because pclose waits for the process to exit.
        if (output_) End(SIGKILL);
    }

    std::string ReadLine() {
        std::array<char, 1024> line{};
        // Waits for a line and keeps its newline. An empty string means that the output has ended.
        return std::fgets(line.data(), line.size(), output_) ? line.data() : "";
    }

    /// The exit code, or -1 if the signal killed it.
    int End(int signal = 0) {
        // Signal 0 sends nothing, so End() just waits for a program that exits by itself.
        kill(process_, signal);
        const int status = pclose(std::exchange(output_, nullptr));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    FILE* output_;
    pid_t process_;
};

TEST(LocalBackend, IsTrustedOnlyThroughItsCertificateAndStopsWithAConnectionOpen) {
    const TempFolder folder;
    const Clock clock;
    BusyCount busy;
    HttpClient http(busy);
    // Optional, so that the test can destroy the backend while the client lives on.
    std::optional<LocalBackend> backend(std::in_place, folder / "backend", InstallationSettings(folder.Path(), {}),
                                        clock);
    const HttpRequest welcome{.url = backend->Url() + "/welcome"};
    EXPECT_EQ(http.Fetch(welcome).outcome, HttpOutcome::Failed);
    http.SetExtraCaFile(backend->CertificateFile());
    EXPECT_TRUE(http.Fetch(welcome).Ok());

    const Clock watch;
    backend.reset();
    EXPECT_LT(watch.ElapsedMs(), 2000);
    EXPECT_FALSE(http.Fetch(welcome).Ok());
}

TEST(ServerProgram, ServesUntilSignalledAndExplainsWhatIsWrong) {
    const TempFolder folder;
    const TempFolder second;
    for (const int signal : {SIGINT, SIGTERM}) {
        ServerProgram server("--port 0 --data " + folder.Path().string());
        const std::string url = Strings::Split(server.ReadLine(), ' ').at(2);
        BusyCount busy;
        HttpClient http(busy);
        http.SetExtraCaFile(folder / "certificate.pem");
        EXPECT_TRUE(http.Fetch({.url = url + "/welcome"}).Ok());

        // A folder of its own keeps the running server's data folder out of the way, so that the
        // port or the setting is the only mistake.
        const std::string elsewhere = " --data " + second.Path().string();
        const std::pair<std::string, std::string> mistakes[] = {
            {"--port " + Strings::Split(url, ':').back() + elsewhere, "cannot listen"},
            {"--port 0 --data " + folder.Path().string(), folder.Path().string()},
            {"--port 70000" + elsewhere, "--port"},
            {"--port 0 --set integrityKey=-1" + elsewhere, "integrityKey"},
        };
        for (const auto& [arguments, complaint] : mistakes) {
            ServerProgram failing(arguments);
            ASSERT_THAT(failing.ReadLine(),
                        testing::AllOf(testing::StartsWith("hoplark-server: "), HasSubstr(complaint)));
            EXPECT_EQ(failing.ReadLine(), "");
            EXPECT_EQ(failing.End(), 1);
        }
        // Exit code 0 shows that the server handled the signal and closed down, since a process
        // killed by it would give -1.
        EXPECT_EQ(server.End(signal), 0);
    }
}

}  // namespace
}  // namespace hoplark
