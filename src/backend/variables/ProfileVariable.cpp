/*
 * Holds a variable as text with a time stamp and parses numbers on demand, keeping each result
 * until the next overwrite. Writes go through the keeper, or change only the memory where there is
 * none.
 */
#include "backend/variables/ProfileVariable.h"

#include <fmt/format.h>

#include <cmath>

#include "backend/variables/ProfileVariables.h"
#include "core/text/HexColor.h"
#include "engine/scene/World.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

struct NonPersistentVariables {
    int nonPersistentIdx = 0;
};

// "+5" reads as 5, but "+-5" keeps its plus and so is not taken for -5. Infinity and NaN give 0.
template <class Number>
Number ReadNumber(std::string_view text) {
    text = Strings::Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const Number number = Strings::Parse<Number>(text).value_or(0);
    return std::isfinite(number) ? number : 0;
}

}  // namespace

// Seven significant digits are kept: 0.1 gives "0.1", and 16777216 gives "1.677722E+07".
VariableText::VariableText(float value) : text(fmt::format("{:.7G}", value)) {}

VariableText::VariableText(Color value) : text(HexColor::ColorToHex(value)) {}

std::shared_ptr<ProfileVariable> ProfileVariable::CreateNonPersistent(std::string name, VariableText def) {
    // Decremented before use, so the first index in a world is -1 and none meets the registered
    // ones, which start at 0.
    const int idx = --World::Current().Service<NonPersistentVariables>().nonPersistentIdx;
    return std::make_shared<ProfileVariableClient>(idx, std::move(name), std::move(def.text));
}

std::string ProfileVariable::value() const {
    const std::scoped_lock lock(mutex_);
    return value_;
}

uint64_t ProfileVariable::timestamp() const {
    const std::scoped_lock lock(mutex_);
    return timestamp_;
}

int ProfileVariable::asInt() const {
    const std::scoped_lock lock(mutex_);
    if (!cachedInt_) cachedInt_ = ReadNumber<int>(value_);
    return *cachedInt_;
}

float ProfileVariable::asFloat() const {
    const std::scoped_lock lock(mutex_);
    if (!cachedFloat_) cachedFloat_ = ReadNumber<float>(value_);
    return *cachedFloat_;
}

Color ProfileVariable::asColor() const {
    return HexColor::HexToColor(value());
}

void ProfileVariable::overwrite(std::string value, uint64_t timestamp) {
    const std::scoped_lock lock(mutex_);
    value_ = std::move(value);
    timestamp_ = timestamp;
    // Both cached numbers belong to the old text and must go under the same lock.
    cachedInt_.reset();
    cachedFloat_.reset();
}

ProfileVariableClient::ProfileVariableClient(int index, std::string fullName, std::string defaultValue)
    : ProfileVariable(index, std::move(fullName)), def(std::move(defaultValue)) {
    overwrite(def, 0);
}

void ProfileVariableClient::Write(VariableText value) {
    if (keeper) return keeper->WriteNow(*this, std::move(value.text));
    // The old time stamp is kept. It is read before `overwrite` takes the mutex, which cannot be
    // locked twice.
    overwrite(std::move(value.text), timestamp());
}

}  // namespace hoplark
