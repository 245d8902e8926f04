#pragma once

#include "core/web/WebImages.h"
#include "engine/render/MeshRenderer.h"

namespace hoplark {

/// Shows a picture from the web on a model or a material, or its last copy while the web is out of reach.
class LoadWebImage : public Component {
public:
    enum class LoadState { Loading, LoadedLocal, LoadedOnline, LoadedNothing };

    std::string Url = WebImages::DefaultLink();
    Ref<MeshRenderer> render;  ///< with neither this nor `material`, the node's own
    Asset<Material> material;
    Asset<Texture> oldTexture;  ///< what `material` showed before, and shows again when this is destroyed

    static void Describe(Schema<LoadWebImage>& type);

    LoadState GetState() const { return state; }
    void Load() { Start(Download()); }

    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Download();
    /// Empty, and without effect, if the result is no picture.
    Asset<Texture> LoadImage(const HttpResponse& result);
    void SaveLocalImage(const std::string& link, const Texture& tex) { WebImages::SaveCopy(link, tex); }
    void LoadLocalImage(const std::string& link);
    void ProcessImage(const std::string& s, const HttpResponse& result);

    LoadState state = LoadState::Loading;
};

}  // namespace hoplark
