#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hoplark {

/// A picture of the park the player is at, from the park pictures on the web: the park's own, else its brand's.
class LocalizedTexture : public DebugBehaviour {
public:
    std::string textureName;  ///< "front.png": the picture's name within a park's folder
    Ref<MeshRenderer> targetRenderer;
    Asset<Material> targetMaterial;

    static void Describe(Schema<LocalizedTexture>& type);

    void OnStart() override;

    /// Into the renderer's own material.
    void LoadTexture(const Ref<MeshRenderer>& renderer, std::string name);
    void LoadTexture(const Asset<Material>& material, std::string name);

    /// Where a park's pictures are: the installation setting "parkPictures".
    static std::string SERVER();
    /// The link of a picture in a folder. Both come from the server, so both are escaped.
    static std::string PictureLink(std::string_view folder, std::string_view name);

private:
    Routine Load(Ref<MeshRenderer> renderer, Asset<Material> material, std::string name);

    bool loading = false;
};

}  // namespace hoplark
