#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/rules/ProductTypes.h"

namespace hoplark {

class Content;

/// What the rules of the economy know of a product: all but its art.
struct ProductFacts {
    int idx = 0;
    std::string id;
    ProductType type = ProductType::None;
    std::string name;          ///< "HW_PartyHat"
    std::string templateName;  ///< "products/HeadWear/HW_PartyHat"
    std::string displayName;
    ProductCoolness coolness = ProductCoolness::Nope;
    ProductRarity rarity = ProductRarity::Common;
    PrizeLevel prizeLevel = PrizeLevel::None;  ///< of a coupon
    std::vector<int> products;                 ///< of a pack: the indexes of its items

    bool Buyable() const { return IsBuyable(type); }
    bool Multiple() const { return IsMultiple(type); }
};

/// The product table without a scene, as the game and the server share it. It never changes, so any thread may read it.
class ProductCatalogue {
public:
    ProductCatalogue() = default;
    explicit ProductCatalogue(std::vector<ProductFacts> products);

    /// Reads every template below templates/`folder`. Throws `ContentError` at a mistake, such as an index used twice.
    static ProductCatalogue Load(const Content& content, const std::string& folder = "products");

    /// By index.
    const std::vector<ProductFacts>& All() const { return products_; }
    /// Null when there is none. An index outside the table is logged as well.
    const ProductFacts* GetByIdx(int idx) const;
    const ProductFacts* GetById(std::string_view id) const;
    const ProductFacts* GetByName(std::string_view name) const;

private:
    std::vector<ProductFacts> products_;
};

/// For an index that comes from a document: logs one that lies outside the table, which the caller then skips.
bool CheckProductIdx(int idx);

}  // namespace hoplark
