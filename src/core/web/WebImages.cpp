/*
 * Turns replies into textures and keeps one copy per link in the data folder. A copy's name is a
 * hash of the link, so saving and loading must be given the same text, which for the loaders is
 * the link after `Upgrade`.
 */
#include "core/web/WebImages.h"

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Strings.h"

namespace hoplark::WebImages {

namespace {

constexpr std::string_view kFolder = "web-images";

/// `from` says where the bytes came from, for the log.
Asset<Texture> ToTexture(std::string_view bytes, std::string_view from) {
    std::optional<Bitmap> picture = Bitmap::Decode(bytes);
    if (!picture) {
        Log::Warning("A web picture from {} is no picture ({} bytes)", from, bytes.size());
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*picture));
}

}  // namespace

std::string DefaultLink() {
    return InstallationSettings::Current().Text("defaultWebImage");
}

std::string Upgrade(std::string_view link) {
    // "https:" does not contain "http:", so upgrading twice gives the same link as once.
    return Strings::Replace(link, "http:", "https:");
}

std::string CacheName(std::string_view link) {
    // The hash turns a link of any length, with characters such as "/" or "?", into a plain file
    // name of 64 hex digits.
    return fmt::format("{}/{}.png", kFolder, Crypto::ToHex(Crypto::Sha256(link)));
}

Asset<Texture> Decode(const HttpResponse& result) {
    return result.Ok() ? ToTexture(result.body, result.status == 0 ? "a file" : "the web") : nullptr;
}

std::string Problem(const HttpResponse& result) {
    return result.Ok() ? "The reply is not a picture" : result.error;
}

void SaveCopy(std::string_view link, const Texture& texture) {
    try {
        Files::MakeFolders(Platform::Current().data.Join(kFolder));
        StreamingAssetsManager::SaveTexture2D(CacheName(link), texture);
    } catch (const FileError& error) {
        Log::Warning("A web picture was not cached: {}", error.what());
    }
}

void LoadCopy(std::string_view link, const SceneObject& owner, StreamingAssetsManager::DoneDownloading done) {
    StreamingAssetsManager::AllowLazyInstantiation() = true;
    // Without a manager `done` is not called at all.
    if (const auto files = StreamingAssetsManager::Instance()) files->Load(std::move(done), CacheName(link), owner);
}

Asset<Texture> LoadCopyNow(std::string_view link) {
    try {
        const std::string name = CacheName(link);
        return ToTexture(Files::Read(Platform::Current().data.Join(name)), name);
    } catch (const FileError&) {
        // A link that was never saved ends here too, so this is not logged.
        return nullptr;
    }
}

}  // namespace hoplark::WebImages
