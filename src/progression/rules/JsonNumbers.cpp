/*
 * Reads numbers leniently: a scalar's text goes through a parse for the wanted type, and a failure
 * becomes 0 instead of an error.
 */
#include "progression/rules/JsonNumbers.h"

#include "platform/Json.h"
#include "platform/Strings.h"

namespace hoplark::JsonNumbers {

int Int(const Json& value) {
    return value.IsScalar() ? Strings::Parse<int>(value.AsText()).value_or(0) : 0;
}

uint64_t Time(const Json& value) {
    return value.IsScalar() ? Strings::Parse<uint64_t>(value.AsText()).value_or(0) : 0;
}

bool Flag(const Json& value) {
    return Int(value) != 0;
}

}  // namespace hoplark::JsonNumbers
