#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// What the backend hands out that nobody may guess, all from the system's secure source.
namespace hoplark::Secrets {

/// As the text of a `DatabaseObjectId`.
std::string NewId();
/// Never 0, whose text form is empty.
uint32_t NewNumber();
std::string NewToken();
/// Groups of capitals and digits joined by dashes, without the characters that a child would mix up.
std::string NewCode(int groups, int groupLength);

/// What is stored in place of a secret.
std::string Hash(std::string_view secret);

}  // namespace hoplark::Secrets
