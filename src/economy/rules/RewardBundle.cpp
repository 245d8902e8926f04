/*
 * Holds, merges and converts what a player is given. Items sit in a plain vector searched from the
 * front, which keeps their order and one entry per index. `combine` and `fromJSON` both build
 * their items through `operator[]`, and so rely on it to find or add the entry.
 */
#include "economy/rules/RewardBundle.h"

#include <algorithm>
#include <limits>

#include "economy/rules/ProductCatalogue.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

// Text that does not parse as an int counts as 0, without an error.
int ReadInteger(const Json& value) {
    return Strings::Parse<int>(value.AsText()).value_or(0);
}

/// Amounts come from documents, so a sum stops at the ends of the range.
int Sum(int a, int b) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, Limits::min(), Limits::max()));
}

}  // namespace

RewardItems::RewardItems(std::initializer_list<Item> items) {
    // For a repeated index the last count wins, at the place of the first.
    for (const auto& [idx, count] : items) (*this)[idx] = count;
}

// The reference is good only until another new index is added, which may move the vector.
int& RewardItems::operator[](int idx) {
    const auto found = std::ranges::find(items_, idx, &Item::first);
    return found != items_.end() ? found->second : items_.emplace_back(idx, 0).second;
}

bool RewardItems::contains(int idx) const {
    return std::ranges::find(items_, idx, &Item::first) != items_.end();
}

RewardBundle RewardBundle::combine(const RewardBundle& a, const RewardBundle& b) {
    RewardBundle sum{a.items, Sum(a.larkBucks, b.larkBucks), Sum(a.larkTokens, b.larkTokens),
                     Sum(a.expPoints, b.expPoints)};
    // An unlock joined with a gift of 2 gives 0 + 2, so the product is given. Items found only in
    // `b` follow those of `a`.
    for (const auto& [idx, count] : b.items) {
        int& total = sum.items[idx];
        total = Sum(total, count);
    }
    return sum;
}

Json RewardBundle::toJSON() const {
    Json counts = Json::Object();
    for (const auto& [idx, count] : items) counts.Set(std::to_string(idx), count);
    return Json::Object(
        {{"items", counts}, {"larkBucks", larkBucks}, {"larkTokens", larkTokens}, {"expPoints", expPoints}});
}

void RewardBundle::fromJSON(const Json& node) {
    // Filled apart from the bundle, so that a throw below leaves the bundle as it was.
    RewardItems read;
    for (const auto& [name, count] : node["items"].Members()) {
        const auto idx = Strings::Parse<int>(name);
        if (!idx) throw JsonError("A reward's item is not named by a product index");
        if (CheckProductIdx(*idx)) read[*idx] = ReadInteger(count);
    }
    *this = {read, ReadInteger(node["larkBucks"]), ReadInteger(node["larkTokens"]), ReadInteger(node["expPoints"])};
}

// Looks at the bundle's own items only; a coupon inside a pack is not found.
bool RewardBundle::hasCoupon(const ProductCatalogue& products) const {
    return std::ranges::any_of(items, [&](const RewardItems::Item& item) {
        const ProductFacts* product = products.GetByIdx(item.first);
        return product && product->type == ProductType::Coupon;
    });
}

}  // namespace hoplark
