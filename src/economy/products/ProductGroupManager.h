#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace hoplark {

struct ProductGroup {
    std::string name;
    Asset<Texture> icon;

    static void Describe(Schema<ProductGroup>& type);
};

/// The headings under which the shop sorts what it sells.
class ProductGroupManager : public Component {
public:
    std::vector<ProductGroup> groups;
    std::vector<ProductGroup> subgroups;

    static void Describe(Schema<ProductGroupManager>& type);

    std::vector<std::string> GetGroupNames() const;
    std::vector<std::string> GetSubgroupNames() const;
};

}  // namespace hoplark
