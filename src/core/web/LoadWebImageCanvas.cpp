/*
 * Each enabling starts a download unless a picture has already been shown, and disabling stops
 * that routine. A picture that decodes goes to the node's image and sets `isCompleted`. A failed
 * download falls back to the saved copy, whose answer also passes through `LoadImage`. If neither
 * gives a picture, `isCompleted` stays false and the next enabling tries again.
 */
#include "core/web/LoadWebImageCanvas.h"

#include "engine/ui/graphics/Image.h"
#include "platform/Log.h"

namespace hoplark {

void LoadWebImageCanvas::Describe(Schema<LoadWebImageCanvas>& type) {
    type.Base<DebugBehaviour>()
        .Field("canvasImageType", &LoadWebImageCanvas::canvasImageType)
        .Field("Url", &LoadWebImageCanvas::Url)
        .Field("isCompleted", &LoadWebImageCanvas::isCompleted);
}

void LoadWebImageCanvas::OnEnable() {
    if (!isCompleted) startUp = Start(Download());
}

Routine LoadWebImageCanvas::Download() {
    StreamingAssetsManager::AllowLazyInstantiation() = true;
    currentImage = Owner().Get<Image>();
    if (!currentImage) {
        DebugLogError(canvasImageType == eType::image ? "No Image available, perhaps you are using a RawImage?"
                                                      : "No RawImage available, perhaps you are using a Image?");
        co_return;
    }
    if (Url.empty()) {
        DebugLogError("Please provide a valid URL");
        co_return;
    }
    const std::string link = Url = WebImages::Upgrade(Url);
    const HttpCall call = HttpClient::Current().Start({.url = link});
    co_await Until([&] { return call.IsDone(); });
    if (const Asset<Texture> texture = LoadImage(call.Response())) {
        SaveLocalImage(link, *texture);
    } else {
        Log::Info("{}: Error: {}", link, WebImages::Problem(call.Response()));
        LoadLocalImage(link);
    }
}

Asset<Texture> LoadWebImageCanvas::LoadImage(const HttpResponse& result) {
    const Asset<Texture> texture = WebImages::Decode(result);
    // With no image left to show it, the picture is still returned, so that `Download` can save
    // it, but `isCompleted` stays false.
    if (!texture || !currentImage) return texture;
    currentImage->Picture = texture;
    isCompleted = true;
    return texture;
}

void LoadWebImageCanvas::LoadLocalImage(const std::string& link) {
    WebImages::LoadCopy(link, *this, std::bind_front(&LoadWebImageCanvas::ProcessImage, this));
}

}  // namespace hoplark
