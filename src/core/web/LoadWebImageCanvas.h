#pragma once

#include "core/logging/DebugBehaviour.h"
#include "core/web/WebImages.h"

namespace hoplark {

class Image;

/// Shows a picture from the web in its node's image, or its last copy while the web is out of reach. It tries each time
/// it is enabled, until it has a picture.
class LoadWebImageCanvas : public DebugBehaviour {
public:
    /// One class of image serves for both; they differ only in what is said when it is missing.
    enum class eType { image, rawImage };

    eType canvasImageType = eType::image;
    std::string Url = WebImages::DefaultLink();
    bool isCompleted = false;

    static void Describe(Schema<LoadWebImageCanvas>& type);

    void OnEnable() override;
    void OnDisable() override { startUp.Stop(); }

private:
    Routine Download();
    /// Empty, and without effect, if the result is no picture.
    Asset<Texture> LoadImage(const HttpResponse& result);
    void SaveLocalImage(const std::string& link, const Texture& tex) { WebImages::SaveCopy(link, tex); }
    void LoadLocalImage(const std::string& link);
    void ProcessImage(const std::string&, const HttpResponse& result) { LoadImage(result); }

    Ref<Image> currentImage;
    Running startUp;
};

}  // namespace hoplark
