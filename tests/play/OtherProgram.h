#pragma once

#include <fmt/format.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Strings.h"
#include "platform/TempFolder.h"

namespace hoplark {

/// Another program, with both its outputs in one pipe, ended when it goes.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& command) {
        output_ = popen(fmt::format("echo $$; exec {} 2>&1", command).c_str(), "r");
        process_ = std::stoi(ReadLine());
    }
    ~OtherProgram() {
        if (output_) End(SIGKILL);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    static std::string Path(const char* name) {
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
    }
    std::string ReadLine() {
        std::array<char, 4096> line{};
        return std::fgets(line.data(), line.size(), output_) ? line.data() : "";
    }
    /// All it says until it ends, and how it ended: the exit code, or -1 for a signal.
    std::pair<std::string, int> Finish() {
        std::string all;
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) all += line;
        return {all, End(0)};
    }
    int End(int signal) {
        if (signal) kill(process_, signal);
        const int status = pclose(std::exchange(output_, nullptr));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    FILE* output_;
    pid_t process_;
};

/// The backend as a program of its own, in a folder of its own, on a port that it picks.
class BackendProgram {
public:
    BackendProgram() : program_(OtherProgram::Path("hoplark-server") + " --port 0 --data " + folder_.Path().string()) {
        const std::vector<std::string> heard = Strings::Split(program_.ReadLine(), ' ');
        if (heard.size() >= 3) {
            settings_ = {"backendUrl=" + heard[2], "caFile=" + (folder_.Path() / "certificate.pem").string()};
        }
    }

    /// The settings by which a copy of the game reaches it; empty if it never said where it listens.
    const std::vector<std::string>& Settings() const { return settings_; }
    int End(int signal) { return program_.End(signal); }

private:
    TempFolder folder_;
    OtherProgram program_;
    std::vector<std::string> settings_;
};

/// Plays `script` in another copy of the game under `hoplark-drive`, on that backend, with its saves in `folder`:
/// all that it said, and how it ended.
inline std::pair<std::string, int> PlayOtherCopy(const BackendProgram& backend, const std::filesystem::path& folder,
                                                 const std::string& script) {
    const std::filesystem::path file = folder / "script.play";
    std::ofstream(file) << script;
    OtherProgram copy(fmt::format("'{}' --data '{}' --set {} --set {} --scene Lobby --size 1280x720 - < '{}'",
                                  OtherProgram::Path("hoplark-drive"), (folder / "data").string(),
                                  backend.Settings().at(0), backend.Settings().at(1), file.string()));
    return copy.Finish();
}

/// For `hoplark-drive`: the other copy's check-in by taps as a new player called Juno, up to the lobby.
inline constexpr const char* kJunoIsNew = R"(wait-scene Lobby
wait-text the bounciest place in town!
tap Next
wait-text It keeps bouncing.
tap Next
wait-text Type it in and tap OK.
tap Field
type Juno
tap AcceptName
wait-text It sounds like a jump!
tap Next
wait-text Let's pick your home park.
tap Next
tap Hoplark Mile High
wait-text Now your park knows you.
tap Next
wait-text Follow them to Zoveze.
tap Next
wait-text Dodge them all!
tap Next
wait 3
)";

}  // namespace hoplark
