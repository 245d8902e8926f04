#pragma once

// The kinds and grades of the things that a player can wear, own, unlock or redeem.
namespace hoplark {

enum class ProductType { None, Bodywear, Eyes, Facewear, Headwear, Coupon, Pack, Token, Nb };
/// What a park must offer for a coupon to be redeemed there.
enum class PrizeLevel { None, HoplarkPrizes, MerrowMerchandise, Nb };
enum class ProductCoolness { Nope, Okay, Fine, Nice, Cool, Best, Nb };
enum class ProductRarity { Common, Rare, SuperRare, UltraRare, Nb };
enum class ProductBoostType { None, Power, Speed, Undefined };
enum class FacewearRegion { Eyes, Nose, Other, MakeUp };

/// The bound of every array by product index. Index 0 means no product.
inline constexpr int kMaxProducts = 1024;

/// Whether the player can own several of one product.
constexpr bool IsMultiple(ProductType type) {
    return type == ProductType::Coupon || type == ProductType::Token;
}

/// Whether the shop sells it for LarkBucks.
constexpr bool IsBuyable(ProductType type) {
    return type > ProductType::None && type < ProductType::Nb && !IsMultiple(type);
}

}  // namespace hoplark
