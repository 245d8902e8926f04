/*
 * Downloads a picture in a routine and puts it on a renderer's own material, on a given material,
 * or on both. A good download is also saved under its link; a bad one leads to a request for the
 * saved copy, whose answer arrives in `ProcessImage`. `state` tells which of these ways the load
 * ended.
 */
#include "core/web/LoadWebImage.h"

#include "platform/Log.h"

namespace hoplark {

void LoadWebImage::Describe(Schema<LoadWebImage>& type) {
    type.Field("Url", &LoadWebImage::Url)
        .Field("render", &LoadWebImage::render)
        .Field("material", &LoadWebImage::material)
        .Field("oldTexture", &LoadWebImage::oldTexture)
        .Action("Load", &LoadWebImage::Load);
}

void LoadWebImage::OnStart() {
    if (!material && !render) render = Owner().Get<MeshRenderer>();
    Load();
}

void LoadWebImage::OnDestroy() {
    if (material && oldTexture) material->Picture = oldTexture;
}

Routine LoadWebImage::Download() {
    state = LoadState::Loading;
    co_await NextFrame();
    StreamingAssetsManager::AllowLazyInstantiation() = true;
    if (Url.empty()) {
        Log::Info("Please provide a valid URL");
        // No copy is tried here, as copies are found by their link.
        state = LoadState::LoadedNothing;
        co_return;
    }
    // `Url` may be given another link while this one is under way.
    const std::string link = Url = WebImages::Upgrade(Url);
    const HttpCall call = HttpClient::Current().Start({.url = link});
    co_await Until([&] { return call.IsDone(); });
    if (const Asset<Texture> texture = LoadImage(call.Response())) {
        state = LoadState::LoadedOnline;
        SaveLocalImage(link, *texture);
    } else {
        // `state` stays `Loading` until the copy's answer reaches `ProcessImage`.
        LoadLocalImage(link);
    }
}

Asset<Texture> LoadWebImage::LoadImage(const HttpResponse& result) {
    const Asset<Texture> texture = WebImages::Decode(result);
    if (texture && render) render->OwnMaterial().Picture = texture;
    if (texture && material) oldTexture = std::exchange(material->Picture, texture);
    return texture;
}

void LoadWebImage::LoadLocalImage(const std::string& link) {
    WebImages::LoadCopy(link, *this, std::bind_front(&LoadWebImage::ProcessImage, this));
}

// Callback of `LoadCopy`. It goes through `LoadImage` as a download does, so the copy reaches the
// same targets.
void LoadWebImage::ProcessImage(const std::string&, const HttpResponse& result) {
    state = LoadImage(result) ? LoadState::LoadedLocal : LoadState::LoadedNothing;
}

}  // namespace hoplark
