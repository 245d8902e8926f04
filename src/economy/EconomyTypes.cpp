#include "economy/EconomyTypes.h"

#include "economy/products/ProductDatabase.h"
#include "economy/products/ProductGroupManager.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterEconomyTypes(TypeRegistry& types) {
    types.Add<ProductDatabase, ProductGroupManager, ProductId>();
    types.Add<ProductBodywear, ProductCoupon, ProductEyes, ProductFacewear, ProductHeadwear, ProductPack,
              ProductToken>();
}

}  // namespace hoplark
