#pragma once

#include "core/web/WebImages.h"

namespace hoplark {

/// Fetches a web picture, or else its last copy, before it returns. The game stands still meanwhile.
class LoadWebImageGrabber {
public:
    static constexpr std::chrono::seconds kLongestWait{3};

    /// An empty link leaves `texture` as it is. With neither a download nor a copy, it gets the last picture grabbed.
    void GetTextureViaUrl(std::string_view Url, Asset<Texture>& texture);
    /// For an image of the UI. The same, except that with neither a download nor a copy `sprite` is emptied.
    void GetSpriteViaUrl(std::string_view Url, Asset<Texture>& sprite) {
        LoadWebImageGrabber().GetTextureViaUrl(Url, sprite);
    }

private:
    static Asset<Texture> Grab(std::string_view Url);

    Asset<Texture> grabbedTexture;
};

}  // namespace hoplark
