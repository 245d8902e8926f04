/*
 * Runs the backend as a program of its own until SIGINT or SIGTERM arrives. The command line
 * becomes a data folder, setting assignments and listen options, from which Serve builds the
 * backend before it waits. Failures travel up as exceptions to main, which prints them to stderr
 * and exits with 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "platform/InstallationSettings.h"
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

constexpr int kHighestPort = 65535;

void Serve(const std::filesystem::path& folder, const std::vector<std::string>& assignments,
           const ListenOptions& listen) {
    // Blocked before any thread exists, so that they reach nobody but the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const Clock clock;
    // Lives until the wait below ends and Serve returns. Being declared after the clock, it is
    // destroyed before it.
    const LocalBackend backend(folder, InstallationSettings(folder, assignments), clock, listen);
    fmt::print("Listening on {} with the certificate {}\n", backend.Url(), backend.CertificateFile().string());
    // Output to a pipe or a file is buffered, so without this a program that waits for the line
    // might not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    // A blocked signal stays pending, so one that arrives during the start is not lost but ends
    // this wait at once.
    sigwait(&stopSignals, &received);
}

void Run(int argc, char** argv) {
    std::string folder;
    std::vector<std::string> assignments;
    ListenOptions listen;
    CLI::App app("The backend of Hoplark, for several games to share. Ctrl+C stops it.");
    app.add_option("--data", folder, "Where the profiles and the certificate are kept")->type_name("DIR")->required();
    app.add_option("--port", listen.port, "The port to listen on; 0 for any free one")
        ->type_name("N")
        ->required()
        ->check(CLI::Range(0, kHighestPort).description(""));
    app.add_option("--listen", listen.address, "The address to listen on (127.0.0.1 unless given)")
        ->type_name("ADDRESS");
    // An occurrence takes a single value, so several settings repeat the option: --set A=1 --set
    // B=2.
    app.add_option("--set", assignments, "Change a setting of content/settings.yaml for this run")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // A call for help is itself a kind of ParseError, so its handler has to come first.
        // Returning normally makes the exit code 0.
        return fmt::print("{}", app.help());
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(fmt::format("{} (try --help)", error.what()));
    }
    Serve(folder, assignments, listen);
}

}  // namespace
}  // namespace hoplark

int main(int argc, char** argv) {
    try {
        hoplark::Run(argc, argv);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "hoplark-server: {}\n", error.what());
        return 1;
    }
}
