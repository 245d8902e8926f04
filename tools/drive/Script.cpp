/*
 * Reads a script line by line, splits each line into a command and its argument, and turns it into
 * one call on the driver or one printout. Arguments are checked as they are parsed, and a bad one
 * throws `DriveError`. `RunScript` catches whatever a command throws, puts the script's name and
 * line number before it and ends the script there. Scripts and printouts count y from the top and
 * the driver from the bottom, so places are flipped on the way in and on the way out.
 */
#include "drive/Script.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <ostream>

#include "drive/Driver.h"
#include "engine/input/Screen.h"

namespace hoplark {
namespace {

/// The numbers after a command.
class Numbers {
public:
    Numbers(std::string_view text, size_t count) : Numbers(text, count, count) {}
    /// Between so many, for a command whose last numbers may be left out.
    Numbers(std::string_view text, size_t fewest, size_t most) : words_(Strings::Split(text, ' ')) {
        // Several spaces between two numbers leave empty words, which must not count as numbers.
        std::erase(words_, "");
        if (words_.size() < fewest || words_.size() > most) {
            throw DriveError(
                fmt::format("expected {} numbers, found '{}'",
                            fewest == most ? fmt::format("{}", fewest) : fmt::format("{} to {}", fewest, most), text));
        }
    }

    size_t Count() const { return words_.size(); }

    // Does not check the index: the constructor's bounds, or `Count` for an optional number, must
    // cover it.
    float At(size_t index) const { return Parse(words_[index]); }

    /// Scripts count as screenshots do, from the top left, in pixels or in per cent.
    Vec2 Place(size_t index) const {
        const auto along = [&](const std::string& word, float side) {
            return word.ends_with('%') ? Parse(word.substr(0, word.size() - 1)) / 100 * side : Parse(word);
        };
        // Takes two words, `index` and the next. On a screen of 800 by 600, "50% 25%" gives x =
        // 400 and y = 600 - 150 = 450.
        return {along(words_[index], Screen::Size().x), Screen::Size().y - along(words_[index + 1], Screen::Size().y)};
    }

private:
    static float Parse(const std::string& word) {
        const auto number = Strings::Parse<float>(word);
        // Words such as "inf" or "nan" must not pass as numbers, for a wait or a place could do
        // nothing sensible with them.
        if (!number || !std::isfinite(*number)) throw DriveError(fmt::format("'{}' is not a number", word));
        return *number;
    }

    std::vector<std::string> words_;
};

Key ReadKey(std::string_view name) {
    auto key = EnumFromName<Key>(name);
    // Lets a script write "5" for the key named `Digit5`.
    if (!key) key = EnumFromName<Key>(fmt::format("Digit{}", name));
    if (Strings::EqualIgnoringCase(name, "Enter")) key = Key::Return;
    if (!key) throw DriveError(fmt::format("unknown key '{}'", name));
    return *key;
}

void PrintSights(std::ostream& output) {
    for (const Sight& sight : LookAtScreen()) {
        // The flipped y can go straight into a `touch` command. Line breaks are escaped so that
        // each sight keeps to one line.
        output << fmt::format("{:7} {:4.0f} {:4.0f}  \"{}\"", sight.isControl ? "control" : "text", sight.place.x,
                              Screen::Size().y - sight.place.y, Strings::Replace(sight.text, "\n", "\\n"));
        if (sight.isControl && !sight.name.empty()) output << "  " << sight.name;
        output << (sight.isControl && !sight.reachable ? "  (out of reach)\n" : "\n");
    }
}

void PrintStats(const Driver::Stats& stats, std::ostream& output) {
    // One JSON object on a line of its own; the doubled braces are how fmt writes a single one.
    output << fmt::format(R"({{"scene": "{}", "draws": {}, "triangles": {}, "logic_ms": {:.3f}, "rss_mb": {:.1f}, )"
                          R"("picture_ms": {:.2f}, "picture_cpu_ms": {:.2f}}})",
                          stats.scene, stats.draws, stats.triangles, stats.logicMs, stats.residentMb, stats.pictureMs,
                          stats.pictureCpuMs)
           << '\n';
}

void RunCommand(Driver& driver, std::string_view command, std::string_view argument, std::ostream& output) {
    if (command == "texts") return PrintSights(output);
    if (command == "stats") return PrintStats(driver.Measure(), output);
    if (command == "wait") return driver.Wait(Numbers(argument, 1).At(0));
    if (command == "touch") return driver.Touch(Numbers(argument, 2).Place(0));
    if (command == "swipe") {
        const Numbers numbers(argument, 5, 6);
        // The words are two places, the seconds and perhaps the hold: "10 10 200 10 0.5" swipes
        // for half a second and lifts at once.
        return driver.Swipe(numbers.Place(0), numbers.Place(2), numbers.At(4), numbers.Count() > 5 ? numbers.At(5) : 0);
    }
    if (command == "stick") {
        const Numbers numbers(argument, 3);
        return driver.Stick({numbers.At(0), numbers.At(1)}, numbers.At(2));
    }

    // Called only inside the branches that need it, so an unknown command without an argument is
    // still reported as unknown. The argument stays whole, spaces included.
    const auto text = [&] {
        if (argument.empty()) throw DriveError(fmt::format("'{}' needs an argument", command));
        return std::string(argument);
    };
    if (command == "wait-scene") return driver.WaitForScene(text());
    if (command == "wait-text") return driver.WaitForText(text());
    if (command == "tap") return driver.Tap(text());
    if (command == "key") return driver.Press(ReadKey(text()));
    if (command == "type") return driver.Type(text());
    if (command == "screenshot") return driver.Screenshot(text());
    throw DriveError(fmt::format("unknown command '{}'", command));
}

}  // namespace

void RunScript(Driver& driver, std::istream& script, std::string_view name, std::ostream& output) {
    int number = 1;
    // The count goes up in the loop header, so that skipped blank lines and comments are counted
    // too and errors name the true line.
    for (std::string whole; std::getline(script, whole); ++number) {
        const std::string_view line = Strings::Trim(whole);
        if (line.empty() || line.starts_with('#')) continue;
        // Without a space `find` gives `npos`, the whole line is the command, and the argument
        // below is empty.
        const std::string_view command = line.substr(0, line.find(' '));
        try {
            RunCommand(driver, command, Strings::Trim(line.substr(command.size())), output);
            // Whoever reads the output through a pipe gets the answer before the next command
            // runs.
            output.flush();
        } catch (const std::exception& error) {
            throw DriveError(fmt::format("{}:{}: {}", name, number, error.what()));
        }
    }
}

}  // namespace hoplark
