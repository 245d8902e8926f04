#pragma once

#include <cstdint>

namespace hoplark::WangHash {

/// The integer mix behind transaction sequences, reward vouchers and object ids. The backend computes the same.
constexpr uint32_t Calculate(uint32_t data) {
    data = (data ^ 61 ^ (data >> 16)) * 9;
    data ^= data >> 4;
    data *= 0x27D4EB2D;
    return data ^ (data >> 15);
}

}  // namespace hoplark::WangHash
