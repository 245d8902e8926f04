#pragma once

#include <cstdint>

#include "platform/WangHash.h"

namespace hoplark {

/// The value that shows a transaction to come from the device that holds `seed`, and from a game that knows the
/// setting `integrityKey`.
constexpr uint32_t TransactionSequence(int number, uint32_t seed, uint32_t integrityKey) {
    return WangHash::Calculate(WangHash::Calculate(static_cast<uint32_t>(number) ^ seed) ^ integrityKey);
}

}  // namespace hoplark
