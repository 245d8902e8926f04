#pragma once

#include <iosfwd>
#include <string_view>

namespace hoplark {

class Driver;

/// Plays a script, one command a line, as docs/testing.md describes. `texts` and `stats` print to `output`. Throws
/// `DriveError`, with the script's name and the line, at the first command that fails.
void RunScript(Driver& driver, std::istream& script, std::string_view name, std::ostream& output);

}  // namespace hoplark
