#pragma once

#include <string>

namespace hoplark {

/// Starts `program` with one argument and does not wait for it. The program may outlive the game, so it gets none of
/// the game's open files but the standard three. A failure is logged and gives false. For any thread.
bool StartDetached(std::string program, std::string argument);

}  // namespace hoplark
