/*
 * Plays each script that ends in ".play" as a test case of its own. The folder is listed when the
 * suite is instantiated, the script's first line gives the options to launch with, and RunScript
 * then plays the file through the driver.
 */
#include <fstream>
#include <sstream>

#include "drive/Script.h"
#include "platform/Files.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

constexpr std::string_view kEnding = ".play";

std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const std::string& file : Files::List(PLAY_SCRIPTS)) {
        if (file.ends_with(kEnding)) names.push_back(file.substr(0, file.size() - kEnding.size()));
    }
    return names;
}

/// A script begins with the options that it is to be played with: "# hoplark-drive --scene Showroom".
GameOptions ReadOptions(std::istream& script) {
    std::string firstLine;
    std::getline(script, firstLine);
    script.seekg(0);
    // Cutting the leading "# " leaves the program's name as the first word, where argv has it. The
    // line needs at least those two characters, or substr throws.
    const std::vector<std::string> words = Strings::Split(firstLine.substr(2) + " -", ' ');
    std::vector<const char*> arguments;
    // The pointers borrow from `words`, which must stay alive and unchanged until Parse returns.
    for (const std::string& word : words) arguments.push_back(word.c_str());
    return CommandLine::Parse(Program::Driver, static_cast<int>(arguments.size()), arguments.data()).game;
}

struct Scripts : PlayTest, testing::WithParamInterface<std::string> {};

TEST_P(Scripts, PlaysToItsEnd) {
    std::ifstream script(fmt::format("{}/{}{}", PLAY_SCRIPTS, GetParam(), kEnding));
    const GameOptions options = ReadOptions(script);
    std::ostringstream output;
    Driver& driver = Launch(options.scene, options);
    RunScript(driver, script, GetParam(), output);
    driver.Quit();
}

INSTANTIATE_TEST_SUITE_P(Play, Scripts, testing::ValuesIn(ScriptNames()), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace hoplark
