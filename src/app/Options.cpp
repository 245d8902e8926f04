/*
 * Turns the command line into a CommandLine: CLI11 fills most fields directly, while the Read
 * functions check and convert the values of --size, --date and --backend. Parse declares the
 * options, with the driver's own only for that program, then lets CLI11 run over the arguments. A
 * bad line leaves as a std::runtime_error, whose text main prints.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "platform/Strings.h"

namespace hoplark {
namespace {

void ReadSize(const std::string& text, GameOptions& options) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 8192;
    const std::vector<std::string> sides = Strings::Split(text, 'x');
    // Checks one side and returns it in pixels. A text without exactly two parts, or a part that
    // is no number, counts as 0 and so fails the same range test: "1280x720" gives 1280 and 720,
    // while "1280" and "1280x32" are both refused.
    const auto side = [&](size_t index) {
        const int pixels = sides.size() == 2 ? Strings::Parse<int>(sides[index]).value_or(0) : 0;
        if (pixels < kSmallest || pixels > kLargest) {
            throw std::runtime_error(
                fmt::format("--size: '{}' is not WIDTHxHEIGHT, each from {} to {}", text, kSmallest, kLargest));
        }
        return pixels;
    };
    options.width = side(0);
    options.height = side(1);
}

void ReadDate(const std::string& text, GameOptions& options) {
    // ParseIso's answer goes straight into the option, where an empty one means that the text
    // could not be read.
    options.platform.virtualTime = CalendarTime::ParseIso(text);
    if (!options.platform.virtualTime) {
        throw std::runtime_error(fmt::format("--date: '{}' is not a time such as 2025-12-24T18:30", text));
    }
}

void ReadBackend(std::string url, GameOptions& options) {
    if (!url.starts_with("https://")) throw std::runtime_error("--backend: the address must begin with https://");
    // StartBackendIfNeeded appends paths such as "/gameimages/" to this address, so a slash left
    // at the end would be doubled. One slash is taken off, no more.
    if (url.ends_with('/')) url.pop_back();
    options.platform.settings.push_back("backendUrl=" + url);
}

void AddGameOptions(CLI::App& app, GameOptions& options) {
    app.add_option("--data", options.platform.dataFolder, "Where the profile and the settings are kept")
        ->type_name("DIR");
    // The callbacks hold `options` by reference and run inside app.parse, so the object must
    // outlive that call; Parse keeps both in its own frame.
    app.add_option_function<std::string>(
           "--size", [&](const auto& text) { ReadSize(text, options); }, "The size of the picture")
        ->type_name("WxH");
    app.add_option("--scene", options.scene, "Open this scene after start-up")->type_name("NAME");
    app.add_option("--camera", options.platform.cameraFile, "Show this picture or film as the camera's view")
        ->type_name("FILE")
        // Without a description, since the help would write the validator's after the type: "FILE:FILE".
        ->check(CLI::ExistingFile.description(""));
    app.add_flag("--kiosk", options.kiosk, "Run as a park's unattended screen, behind the setting kioskPasscode");
    app.add_flag("--demo", options.demo, "Show a game picker in place of the lobby");
    // One value for each --set, which may be repeated. Without allow_extra_args(false) the list
    // would also take the words that follow, and the driver's script name could end up among the
    // settings.
    app.add_option("--set", options.platform.settings, "Change a setting of content/settings.yaml for this run")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    // After --set, which replaces the list that this adds to.
    app.add_option_function<std::string>(
           "--backend", [&](const auto& url) { ReadBackend(url, options); },
           "Use this backend rather than one of the game's own")
        ->type_name("URL");
}

void AddDriverOptions(CLI::App& app, CommandLine& line) {
    app.add_option("--seed", line.game.seed, "Seed of the game's dice (1 unless given)")->type_name("N");
    app.add_option_function<std::string>(
           "--date", [&](const auto& text) { ReadDate(text, line.game); },
           "Where the virtual clock starts (now, unless given)")
        ->type_name("ISO-TIME");
    app.add_option("script", line.script, "A file of commands, or - for standard input; see docs/testing.md")
        ->required();
}

}  // namespace

CommandLine CommandLine::Parse(Program program, int argc, const char* const* argv) {
    CLI::App app(program == Program::Game
                     ? "Hoplark: bounce, play and win prizes."
                     : "Plays Hoplark from a script, without a window and as fast as it can. Without "
                       "--data it uses a folder of its own, which it deletes.");
    CommandLine line;
    AddGameOptions(app, line.game);
    if (program == Program::Driver) AddDriverOptions(app, line);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Has to stand before the ParseError handler, since CallForHelp derives from that class
        // and would otherwise be reported as an error. Errors thrown by the Read functions are no
        // ParseError and pass through both handlers unchanged.
        fmt::print("{}", app.help());
        line.helpShown = true;
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(fmt::format("{} (try --help)", error.what()));
    }
    return line;
}

}  // namespace hoplark
