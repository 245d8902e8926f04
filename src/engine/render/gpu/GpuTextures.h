#pragma once

#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/gpu/GlName.h"

namespace hoplark {

/// The graphics chip's copies of the textures that have been drawn or drawn into. Their colours are multiplied by
/// alpha, so that filtering leaves no dark fringe round a shape.
class GpuTextures {
public:
    void Bind(const Asset<Texture>& texture, TextureWrap wrap);
    /// Sends what is drawn next into the texture or, with more than one sample to a pixel, into its multisampled
    /// stand-in.
    void DrawInto(const Asset<Texture>& texture, int samples);
    /// Averages the stand-in into the texture.
    void Resolve(const Asset<Texture>& texture);
    void ReadFrom(const Asset<Texture>& texture);
    /// Frees the copies of textures that no longer exist.
    void Sweep();

private:
    struct Surface {
        GlName frame, colour, depth;
    };
    struct Copy {
        std::weak_ptr<Texture> source;
        GlName name;
        glm::ivec2 size{0};
        bool mipmapsStale = true;
        Surface plain, smooth;
        int smoothSamples = 0;
    };

    Copy& Updated(const Asset<Texture>& texture);
    /// 0 or 1 sample for the texture itself.
    static unsigned FrameOf(Copy& copy, int samples);

    std::unordered_map<const Texture*, Copy> copies_;
};

}  // namespace hoplark
