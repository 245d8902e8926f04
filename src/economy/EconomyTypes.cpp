/*
 * Adds the economy's component types to the registry it is given, in one call and without keeping
 * any state. A new component needs its header above and an entry in one of the lists below before
 * content can name it.
 */
#include "economy/EconomyTypes.h"

#include "economy/cards/CardCodeClient.h"
#include "economy/currency/AdHandler.h"
#include "economy/currency/CurrencyText.h"
#include "economy/currency/LarkBucksOverlayGUI.h"
#include "economy/currency/SponsoredCoins_Quenchly.h"
#include "economy/currency/TokensOnlyOverlayGUI.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "economy/prizes/VendorClient.h"
#include "economy/products/ProductDatabase.h"
#include "economy/products/ProductGroupManager.h"
#include "economy/store/StoreClient.h"
#include "economy/store/TokenClient.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterEconomyTypes(TypeRegistry& types) {
    // The calls differ only in how they group the types. Each type is a template argument, so a
    // misspelt name stops the build.
    types.Add<ProductDatabase, ProductGroupManager, ProductId>();
    types.Add<ProductBodywear, ProductCoupon, ProductEyes, ProductFacewear, ProductHeadwear, ProductPack,
              ProductToken>();
    types.Add<CardCodeClient, GiftClient, InventoryClient, StoreClient, TokenClient, VendorClient>();
    types.Add<PrizeGridHandler, PrizeGridItem>();
    types.Add<LarkBucksOverlayGUI, TokensOnlyOverlayGUI, LarkBucksText, LarkTokensText>();
    types.Add<AdHandler, SponsoredCoins_Quenchly>();
}

}  // namespace hoplark
