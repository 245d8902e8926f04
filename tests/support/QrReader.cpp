#include "support/QrReader.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace hoplark {

std::optional<std::string> ReadQrCode(const std::filesystem::path& picture) {
    // zbar-tools is one of the packages that the tests install.
    const std::string command =
        fmt::format("zbarimg --quiet --raw -Sdisable -Sqrcode.enable '{}' 2>/dev/null", picture.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("zbarimg could not be started");
    std::string output;
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) output += chunk.data();
    const int status = pclose(pipe);
    constexpr int kNotFound = 127;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNotFound) throw std::runtime_error("zbarimg is not installed");
    if (status != 0) return std::nullopt;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    // Where the system has no message bus, the reader says so on the same stream before the code's own line.
    const size_t lineStart = output.rfind('\n');
    return lineStart == std::string::npos ? output : output.substr(lineStart + 1);
}

}  // namespace hoplark
