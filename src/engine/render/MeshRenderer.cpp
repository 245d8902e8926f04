/*
 * Finds the material for each sub-mesh of a model: first the renderer's own list, then the one
 * that the model names, loaded on first use and cached. `OwnMaterial` puts a private copy into the
 * renderer's list, where the same lookup then finds it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void MeshRenderer::Describe(Schema<MeshRenderer>& type) {
    type.Field("Model", &MeshRenderer::Model)
        .Field("Materials", &MeshRenderer::Materials)
        .Field("Tint", &MeshRenderer::Tint)
        .Field("Order", &MeshRenderer::Order);
}

int MeshRenderer::MaterialCount() const {
    // A model with 3 sub-meshes and 1 material here counts 3; two materials without a model count
    // 2.
    return static_cast<int>(std::max(Materials.size(), Model ? Model->SubMeshes.size() : 0));
}

const Asset<Material>& MeshRenderer::SharedMaterial(int index) const {
    const auto slot = static_cast<size_t>(std::max(index, 0));
    if (slot < Materials.size() && Materials[slot]) return Materials[slot];

    const uint64_t version = Model ? Model->Version() : 0;
    // The cache holds for one version of the model. No model counts as version 0.
    if (std::exchange(modelMaterialsVersion_, version) != version) modelMaterials_.clear();
    if (slot >= modelMaterials_.size()) modelMaterials_.resize(slot + 1);
    if (!modelMaterials_[slot]) {
        const bool named = Model && slot < Model->SubMeshes.size();
        modelMaterials_[slot] = Content::Current().Get<Material>(named ? Model->SubMeshes[slot].Material : Value());
    }
    // This refers into a vector that a later call may clear or resize, so a caller that keeps the
    // material has to copy the handle.
    return modelMaterials_[slot];
}

Material& MeshRenderer::OwnMaterial(int index) {
    constexpr std::string_view kSuffix = " (Instance)";
    // Held by value, since `SetMaterial` below may move or overwrite the entry that a reference
    // would point to.
    const Asset<Material> current = SharedMaterial(index);
    if (index >= std::ssize(instances_)) instances_.resize(index + 1);
    Asset<Material>& instance = instances_.at(index);
    // They are equal while the earlier copy is still in use. If `SetMaterial` has put another in
    // its place, that one is copied anew.
    if (instance != current) {
        instance = std::make_shared<Material>(*current);
        // A copy of "Brick (Instance)" keeps that name instead of gaining a second suffix.
        if (!instance->Name.ends_with(kSuffix)) instance->Name += kSuffix;
        SetMaterial(instance, index);
    }
    return *instance;
}

void MeshRenderer::SetMaterial(Asset<Material> material, int index) {
    // Slots skipped over stay empty, and `SharedMaterial` fills in the model's own for them. A
    // negative index throws in `at`.
    if (index >= std::ssize(Materials)) Materials.resize(index + 1);
    Materials.at(index) = std::move(material);
}

Bounds MeshRenderer::WorldBounds() const {
    return Model ? Model->LocalBounds().Transformed(Owner().WorldMatrix()) : Bounds();
}

bool MeshRenderer::IsVisible() const {
    const Bounds bounds = WorldBounds();
    return IsLive() && std::ranges::any_of(Camera::All(), [&](const Ref<Camera>& camera) {
               // A camera that draws to a target counts as much as one that draws to the screen.
               return camera->Layers.Contains(Owner().Layer()) && Frustum(*camera).Touches(bounds);
           });
}

void MeshRenderer::CheckContent(const Value&) {
    // A mistake in a material that the model names stops the load, and not the first picture.
    for (int i = 0; i < MaterialCount(); ++i) SharedMaterial(i);
}

}  // namespace hoplark
