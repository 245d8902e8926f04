/*
 * Asks ffprobe about a film through a shell command and reads what it prints. The facts come as
 * "key=value" lines, which go into a map and from there into numbers. A missing tool, an
 * unreadable film or a value that is no number ends as an empty result.
 */
#include "support/FilmProbe.h"

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace hoplark {
namespace {

std::string Run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[512];
    while (const size_t read = std::fread(buffer, 1, sizeof(buffer), pipe.get())) output.append(buffer, read);
    return output;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (const char letter : text) quoted += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
    return quoted + "'";
}

}  // namespace

bool CanProbeFilms() {
    return Run("ffprobe -version 2>/dev/null").starts_with("ffprobe");
}

std::optional<FilmFacts> ProbeFilm(const std::filesystem::path& file) {
    const std::string output =
        Run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
            "stream=width,height,nb_read_frames:format=duration -of default=noprint_wrappers=1 " +
            Quoted(file.string()) + " 2>/dev/null");
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (const size_t equals = line.find('='); equals != line.npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    if (!values.contains("nb_read_frames") || !values.contains("width")) return std::nullopt;
    try {
        // The height was not checked above: if it is missing, `[]` gives an empty string, on which
        // `std::stoi` throws, and the catch returns nothing.
        return FilmFacts{std::stoi(values["nb_read_frames"]), std::stoi(values["width"]), std::stoi(values["height"]),
                         values.contains("duration") ? std::stod(values["duration"]) : 0};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace hoplark
