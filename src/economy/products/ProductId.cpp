/*
 * Registers a template's product identity, gives one to templates that have none, and works out
 * the buyable and multiple flags for each product type.
 */
#include "economy/products/ProductId.h"

#include "backend/protocol/DatabaseObjectId.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr ProductId::TypeFlags ForEachType(bool (*test)(ProductType)) {
    ProductId::TypeFlags flags{};
    // Slot i answers for the type whose numeric value is i, which is how Buyable and Multiple look
    // it up.
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = test(static_cast<ProductType>(i));
    return flags;
}

}  // namespace

int ProductEntry::GetHashCode() const {
    // All empty entries hash to 0 and so compare equal to one another.
    return id ? id->idx : 0;
}

const ProductId::TypeFlags ProductId::buyable = ForEachType(IsBuyable);
const ProductId::TypeFlags ProductId::multiple = ForEachType(IsMultiple);

void ProductId::Describe(Schema<ProductId>& type) {
    type.Field("id", &ProductId::id).Field("idx", &ProductId::idx).Field("type", &ProductId::type);
}

void ProductId::CheckContent(const Value&) {
    if (!id.empty()) return;
    // A template that arrives without an id gets a new one, and any index it carried is dropped.
    id = DatabaseObjectId::GenerateAsString();
    idx = 0;
}

}  // namespace hoplark
