/*
 * Ownership and unlocks are one bit per product index in `InvOwn` and `InvUnl`, and the counts of
 * coupons and tokens are in `InvNum`. The public functions are thin steps over the bit helpers and
 * the recursive `AddOwned`, which opens packs. `ApplyBundle` builds on them and sends each item
 * one of three ways: unlock it, own it, or hand it out as a gift. Its tests read the block as
 * earlier items of the bundle have left it, so the order of items matters.
 */
#include "economy/rules/InventoryRules.h"

#include <algorithm>
#include <limits>

#include "economy/rules/ProductCatalogue.h"
#include "platform/Log.h"

namespace hoplark::InventoryRules {
namespace {

// Index 37 is bit 5 of word 1.
constexpr int kBitsPerWord = 32;
/// Packs hold products, not packs, in our content; this only stops a pack that holds itself.
constexpr int kMaxPackDepth = 8;

// The word is shifted as an unsigned number, so that bit 31, the sign bit of the stored int, reads
// like the others.
bool Bit(const auto& words, int idx) {
    if (!CheckProductIdx(idx)) return false;
    return (static_cast<uint32_t>(words[idx / kBitsPerWord]) >> (idx % kBitsPerWord) & 1U) != 0;
}

void SetBit(auto& words, int idx, bool on) {
    if (!CheckProductIdx(idx)) return;
    auto word = static_cast<uint32_t>(words[idx / kBitsPerWord]);
    const uint32_t mask = 1U << (idx % kBitsPerWord);
    word = on ? word | mask : word & ~mask;
    words[idx / kBitsPerWord] = static_cast<int>(word);
}

/// Amounts come from documents, so a balance stops at the ends of the range rather than wrapping.
int Add(int a, int b) {
    using Limits = std::numeric_limits<int>;
    // The sum is formed in 64 bits, where two ints cannot overflow, and only then clamped.
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, Limits::min(), Limits::max()));
}

// Both bits are set before the catalogue is asked, so an index within the table that no product
// uses still becomes owned and unlocked, but gets no count.
void AddOwned(VarointData& block, const ProductCatalogue& products, int idx, int nb, const CouponHandler& onCoupon,
              int depth) {
    if (!CheckProductIdx(idx)) return;
    SetBit(block.InvOwn, idx, true);
    SetBit(block.InvUnl, idx, true);
    const ProductFacts* product = products.GetByIdx(idx);
    if (!product) return;
    if (product->type == ProductType::Pack) {
        if (depth >= kMaxPackDepth) {
            Log::Error("Pack {} holds packs too deep to open", idx);
        } else {
            // Opening a pack with `nb` 2 adds 2 to a token inside it. An item listed twice in the
            // pack is added twice.
            for (const int item : product->products) AddOwned(block, products, item, nb, onCoupon, depth + 1);
        }
    }
    if (product->Multiple()) block.InvNum[idx] = Add(block.InvNum[idx], nb);
    if (product->type == ProductType::Coupon && onCoupon) {
        for (int i = 0; i < nb; ++i) onCoupon(idx);
    }
}

}  // namespace

bool IsOwned(const VarointData& block, int idx) {
    return Bit(block.InvOwn, idx);
}

bool IsDirectlyUnlocked(const VarointData& block, int idx) {
    return Bit(block.InvUnl, idx);
}

void AddUnlockedItem(VarointData& block, int idx) {
    SetBit(block.InvUnl, idx, true);
}

void RemoveUnlockedItem(VarointData& block, int idx) {
    SetBit(block.InvUnl, idx, false);
}

void AddOwnedItem(VarointData& block, const ProductCatalogue& products, int idx, int nb,
                  const CouponHandler& onCoupon) {
    AddOwned(block, products, idx, nb, onCoupon, 0);
}

// A count of 3 falls to 2 and the owned bit stays; from 1 it falls to 0 and the bit goes. An index
// without a product is treated like one that is not counted.
void RemoveOwnedItem(VarointData& block, const ProductCatalogue& products, int idx) {
    if (!CheckProductIdx(idx)) return;
    int& count = block.InvNum[idx];
    if (count > 0) --count;
    const ProductFacts* product = products.GetByIdx(idx);
    const bool multiple = product && product->Multiple();
    if (!multiple || count < 1) SetBit(block.InvOwn, idx, false);
}

bool ApplyBundle(VarointData& block, const ProductCatalogue& products, const RewardBundle& bundle,
                 const GiftMaker& makeGift, const CouponHandler& onCoupon) {
    block.ExpPoints = Add(block.ExpPoints, bundle.expPoints);
    block.LarkTokens = Add(block.LarkTokens, bundle.larkTokens);
    block.LarkBucks = Add(block.LarkBucks, bundle.larkBucks);
    bool madeGift = false;
    const auto gift = [&](int idx, int count) {
        // Set even when there is no `makeGift`, so the result still tells that an item did not
        // enter the inventory.
        madeGift = true;
        if (makeGift) makeGift(idx, count);
    };
    for (const auto& [idx, count] : bundle.items) {
        if (!CheckProductIdx(idx)) continue;
        if (count <= 0) {
            if (IsDirectlyUnlocked(block, idx)) {
                gift(idx, count);
            } else {
                AddUnlockedItem(block, idx);
            }
            continue;
        }
        const ProductFacts* product = products.GetByIdx(idx);
        // Coupons need their own test because they are counted, and the first half passes over
        // counted products. If a pack earlier in the bundle held the same hat, the hat is owned by
        // now and becomes a gift.
        const bool kept =
            product && ((!product->Multiple() && IsOwned(block, idx)) || product->type == ProductType::Coupon);
        if (kept) {
            gift(idx, count);
        } else {
            AddOwnedItem(block, products, idx, count, onCoupon);
        }
    }
    return madeGift;
}

}  // namespace hoplark::InventoryRules
