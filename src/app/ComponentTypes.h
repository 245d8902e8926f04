#pragma once

namespace hoplark {

class TypeRegistry;

/// Makes every component of the game known to content.
void RegisterGameTypes(TypeRegistry& types);

}  // namespace hoplark
