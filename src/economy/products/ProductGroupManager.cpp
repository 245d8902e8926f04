/*
 * Registers the shop's groups and subgroups with the schema and lists their names.
 */
#include "economy/products/ProductGroupManager.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

// Keeps the list's order and its empty names, so a name's position is still the number a wearable
// stores: names[2] heads the products whose group is 2.
std::vector<std::string> NamesOf(const std::vector<ProductGroup>& groups) {
    std::vector<std::string> names;
    for (const ProductGroup& group : groups) names.push_back(group.name);
    return names;
}

}  // namespace

void ProductGroup::Describe(Schema<ProductGroup>& type) {
    type.Field("name", &ProductGroup::name).Field("icon", &ProductGroup::icon);
}

void ProductGroupManager::Describe(Schema<ProductGroupManager>& type) {
    type.Field("groups", &ProductGroupManager::groups).Field("subgroups", &ProductGroupManager::subgroups);
}

std::vector<std::string> ProductGroupManager::GetGroupNames() const {
    return NamesOf(groups);
}

std::vector<std::string> ProductGroupManager::GetSubgroupNames() const {
    return NamesOf(subgroups);
}

}  // namespace hoplark
