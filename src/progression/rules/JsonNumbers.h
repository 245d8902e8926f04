#pragma once

#include <cstdint>

namespace hoplark {

class Json;

/// How the backend's quest and achievement documents give numbers: a JSON number or a decimal text. Anything else, or
/// a number that does not fit, reads as 0.
namespace JsonNumbers {

int Int(const Json& value);
uint64_t Time(const Json& value);
bool Flag(const Json& value);

}  // namespace JsonNumbers
}  // namespace hoplark
