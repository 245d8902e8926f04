#pragma once

namespace hoplark {

/// What one play of the prize vendor gave.
struct VendorPlayResult {
    int productIdx = 0;  ///< the prize, 0 when there is none
    bool vault = false;  ///< the player owned the prize already, so it went to the vault to be sold back

    bool operator==(const VendorPlayResult&) const = default;
};

}  // namespace hoplark
