#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Shows a model at its node. Disable it to hide the model.
class MeshRenderer : public Component {
public:
    Asset<Mesh> Model;
    /// One for each sub-mesh. Where one is missing or empty, the model's own holds.
    std::vector<Asset<Material>> Materials;
    Color Tint;     ///< multiplies the whole model, without touching its materials
    int Order = 0;  ///< among see-through things, a higher one is drawn later whatever the distance

    static void Describe(Schema<MeshRenderer>& type);

    int MaterialCount() const;
    /// The material in use. A change to it shows on all who share it.
    const Asset<Material>& SharedMaterial(int index = 0) const;
    /// Gives this renderer a copy of the material, named "<name> (Instance)", unless it has one already.
    Material& OwnMaterial(int index = 0);
    void SetMaterial(Asset<Material> material, int index = 0);

    virtual Bounds WorldBounds() const;
    /// Whether it is live and in the view of a live camera, drawn or not. What stands in front does not count.
    bool IsVisible() const;
    /// Whether a `MergedScenery` draws it.
    bool IsMerged() const { return merged_; }

    void CheckContent(const Value& fields) override;

private:
    friend class MergedScenery;

    mutable std::vector<Asset<Material>> modelMaterials_;
    mutable uint64_t modelMaterialsVersion_ = 0;
    std::vector<Asset<Material>> instances_;
    bool merged_ = false;
};

}  // namespace hoplark
