/*
 * Runs one script, from a file or from standard input for "-", against a fresh game, and returns 1
 * with a message if anything throws a standard exception.
 */
#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "drive/Driver.h"
#include "drive/Script.h"

int main(int argc, char** argv) {
    using namespace hoplark;
    try {
        const CommandLine line = CommandLine::Parse(Program::Driver, argc, argv);
        if (line.helpShown) return 0;

        const bool piped = line.script == "-";
        std::ifstream file(line.script);
        if (!piped && !file) throw DriveError(fmt::format("cannot read the script '{}'", line.script));
        Driver driver(line.game);
        RunScript(driver, piped ? std::cin : file, piped ? "input" : line.script, std::cout);
        // Called here so that an exception from the closing hooks still reaches the handler below.
        driver.Quit();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "hoplark-drive: {}\n", error.what());
        return 1;
    }
}
