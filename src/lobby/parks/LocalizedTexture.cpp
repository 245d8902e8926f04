/*
 * Loads a named picture from the current park's folder on the picture server and puts it on a
 * renderer or a material. Both LoadTexture overloads start the same Load routine, with the other
 * target left empty. Loads on one object take turns through the loading flag. If the park's folder
 * has no such picture, the brand's folder is tried.
 */
#include "lobby/parks/LocalizedTexture.h"

#include "core/web/LoadWebImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/InstallationSettings.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

/// The folder of a picture when there is no park to take it from.
constexpr std::string_view kNoPark = "HL";

}  // namespace

void LocalizedTexture::Describe(Schema<LocalizedTexture>& type) {
    type.Base<DebugBehaviour>()
        .Field("textureName", &LocalizedTexture::textureName)
        .Field("targetRenderer", &LocalizedTexture::targetRenderer)
        .Field("targetMaterial", &LocalizedTexture::targetMaterial);
}

std::string LocalizedTexture::SERVER() {
    return InstallationSettings::Current().Text("parkPictures");
}

std::string LocalizedTexture::PictureLink(std::string_view folder, std::string_view name) {
    // No separator is put after the server text, so the setting has to end with its own slash.
    return SERVER() + Url::Escape(folder) + "/" + Url::Escape(name);
}

void LocalizedTexture::OnStart() {
    if (textureName.empty()) return;
    LoadTexture(targetRenderer, textureName);
    LoadTexture(targetMaterial, textureName);
}

void LocalizedTexture::LoadTexture(const Ref<MeshRenderer>& renderer, std::string name) {
    // An unset target starts nothing, which lets OnStart pass both without testing them.
    if (renderer) Start(Load(renderer, {}, std::move(name)));
}

void LocalizedTexture::LoadTexture(const Asset<Material>& material, std::string name) {
    if (material) Start(Load({}, material, std::move(name)));
}

Routine LocalizedTexture::Load(Ref<MeshRenderer> renderer, Asset<Material> material, std::string name) {
    // OnStart can start two loads at once. The first to pass sets the flag before it next
    // suspends, so the other keeps waiting.
    co_await Until([this] { return !loading; });
    loading = true;
    if (!HoplarkLocalizer::Instance()) {
        // Every way out has to clear the flag, or later loads on this object would wait forever.
        loading = false;
        co_return;
    }
    co_await Until([] { return !HoplarkLocalizer::Instance() || HoplarkLocalizer::Instance()->FoundLocalHoplark(); });
    const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance();
    const std::optional<HoplarkLocation> park = localizer ? localizer->GetNearbyHoplark() : std::nullopt;
    // The park can be missing here if the localizer vanished during the wait.
    const std::string folder = park ? park->id : std::string(kNoPark);
    const Ref<LoadWebImage> loader = Owner().Attach<LoadWebImage>([&](LoadWebImage& image) {
        image.Url = PictureLink(folder, name);
        image.render = renderer;
        image.material = material;
    });
    co_await Until([&] { return !loader || loader->GetState() != LoadWebImage::LoadState::Loading; });
    // The folder test also guards the use of park below: without a park the folder is kNoPark, and
    // there is no brand to read.
    if (loader && loader->GetState() == LoadWebImage::LoadState::LoadedNothing && folder != kNoPark) {
        DebugLog("no picture '" + name + "' of the park itself, so the brand's");
        loader->Url = PictureLink(park->brand, name);
        loader->Load();
    }
    loading = false;
}

}  // namespace hoplark
