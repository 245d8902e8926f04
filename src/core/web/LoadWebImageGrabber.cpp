/*
 * Blocks on one download and saves the picture it gives, or else reads the saved copy on the spot.
 */
#include "core/web/LoadWebImageGrabber.h"

#include "platform/Log.h"

namespace hoplark {

void LoadWebImageGrabber::GetTextureViaUrl(std::string_view Url, Asset<Texture>& texture) {
    StreamingAssetsManager::AllowLazyInstantiation() = true;
    if (Url.empty()) return Log::Info("Please provide a valid URL");
    // Only a picture that was found replaces the kept one. After a failed grab the caller gets the
    // previous picture, which is empty on a new grabber.
    if (Asset<Texture> grabbed = Grab(Url)) grabbedTexture = std::move(grabbed);
    texture = grabbedTexture;
}

Asset<Texture> LoadWebImageGrabber::Grab(std::string_view Url) {
    const std::string link = WebImages::Upgrade(Url);
    Log::Info("waiting");
    const HttpResponse result = HttpClient::Current().Fetch({.url = link, .timeout = kLongestWait});
    if (const Asset<Texture> texture = WebImages::Decode(result)) {
        WebImages::SaveCopy(link, *texture);
        return texture;
    }
    Log::Info("{}: Error: {}", link, WebImages::Problem(result));
    return WebImages::LoadCopyNow(link);
}

}  // namespace hoplark
