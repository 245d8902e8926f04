#pragma once

#include <fmt/format.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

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
