#pragma once

namespace hoplark {

/// What a lobby pick-up counts towards: the can of litter, or the word spelt from floating letters.
enum class CollectibleType { Litter = 0, HoplarkLetter = 1 };

}  // namespace hoplark
