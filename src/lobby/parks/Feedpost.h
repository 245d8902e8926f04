#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "platform/Json.h"

namespace hoplark {

/// One post of the park's news: its name, which orders the feed, where it came from, what the feed document says of
/// it, and its picture once loaded.
class Feedpost {
public:
    std::string name;
    /// "G" for the brand's news, else the park's id.
    std::string location;
    Json node;
    Asset<Texture> picture;
    /// The loader has given up on a picture: the post shows its message alone.
    bool pictureFailed = false;
    /// A loader has taken it on.
    bool loading = false;

    Feedpost(std::string name, std::string location, Json node);

    std::string Message() const { return node["message"].AsText(); }
    /// Width over height of the picture, as the document gives it; 0 when it gives no usable pair.
    float Aspect() const;
    /// The picture's file name for a texture type ("etc", "pvrtc", "jpg").
    std::string FileName(const std::string& textureType) const { return node[textureType].AsText(); }
    /// The loader is done with it, with or without a picture.
    bool IsSettled() const { return picture != nullptr || pictureFailed; }
};

}  // namespace hoplark
