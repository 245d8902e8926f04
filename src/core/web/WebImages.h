#pragma once

#include "core/files/StreamingAssetsManager.h"
#include "engine/render/Texture.h"

namespace hoplark::WebImages {

// What all loaders of web pictures share: the download, and the copy in the data folder that stands in for a picture
// when its next download fails.

/// For a loader that is given no link.
std::string DefaultLink();
/// The link with "https:" for every "http:".
std::string Upgrade(std::string_view link);
/// The copy's path within the data folder: apart from the profile, and different for every link.
std::string CacheName(std::string_view link);

/// Empty for a failed request, and for a body that is no picture.
Asset<Texture> Decode(const HttpResponse& result);
/// Why `Decode` gave nothing, for the log.
std::string Problem(const HttpResponse& result);

/// A failure is only logged, as the picture can be shown all the same.
void SaveCopy(std::string_view link, const Texture& texture);
/// Queues a read of the copy. The callback is dropped if `owner` is destroyed first.
void LoadCopy(std::string_view link, const SceneObject& owner, StreamingAssetsManager::DoneDownloading done);
/// Empty if there is no usable copy.
Asset<Texture> LoadCopyNow(std::string_view link);

}  // namespace hoplark::WebImages
