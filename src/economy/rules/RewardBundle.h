#pragma once

#include <utility>
#include <vector>

#include "platform/Json.h"

namespace hoplark {

class ProductCatalogue;

/// Counts by product index, in the order in which they were added.
class RewardItems {
public:
    using Item = std::pair<int, int>;

    RewardItems() = default;
    RewardItems(std::initializer_list<Item> items);

    /// Adds the index with a count of 0 if it is new.
    int& operator[](int idx);
    bool contains(int idx) const;
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const RewardItems&) const = default;

private:
    std::vector<Item> items_;
};

/// What a player receives: for a game, a quest, a gift, a stamp card or a code.
struct RewardBundle {
    RewardItems items;  ///< a count of 0 unlocks the product; more gives it
    int larkBucks = 0;
    int larkTokens = 0;
    int expPoints = 0;

    static RewardBundle combine(const RewardBundle& a, const RewardBundle& b);

    Json toJSON() const;
    /// Throws `JsonError`, and changes nothing, if an item's name is no integer. An index outside the product table is
    /// logged and skipped.
    void fromJSON(const Json& node);

    /// 0 when there is none.
    int firstProduct() const { return items.empty() ? 0 : items.begin()->first; }
    bool hasCoupon(const ProductCatalogue& products) const;

    bool operator==(const RewardBundle&) const = default;
};

}  // namespace hoplark
