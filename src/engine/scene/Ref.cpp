/*
 * Words the error for using a dead reference, where a missing anchor means it was empty and not
 * destroyed, and spells class names for it.
 */
#include "engine/scene/Ref.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "platform/Strings.h"

namespace hoplark {

void AnyRef::ThrowDead(const std::type_info& type) const {
    if (!anchor_) throw DeadReference(fmt::format("an empty reference to a {} was used", TypeName(type)));
    throw DeadReference(fmt::format("the {} '{}' was used after it was destroyed", TypeName(type), anchor_->epitaph));
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> spelled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    // Falls back to the raw name if demangling fails. "hoplark::CourtPlacer::Cell" becomes
    // "CourtPlacer.Cell".
    std::string name = Strings::Replace(spelled ? spelled.get() : type.name(), "hoplark::", "");
    name = Strings::Replace(name, "(anonymous namespace)::", "");
    return Strings::Replace(name, "::", ".");
}

}  // namespace hoplark
