#pragma once

#include "engine/render/Texture.h"
#include "platform/Json.h"

namespace hoplark {

/// One post of the brand's page that carries the hashtag: the network's record of it, and its picture once loaded.
struct FacebookPost {
    Json node;
    Asset<Texture> picture;
    /// Its picture has been asked for, whatever came of it.
    bool pictureAsked = false;

    std::string Message() const { return node["message"].AsText(); }
    std::string Id() const { return node["id"].AsText(); }
};

}  // namespace hoplark
