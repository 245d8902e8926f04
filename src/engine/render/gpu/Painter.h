#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/gpu/GpuMeshes.h"
#include "engine/render/gpu/GpuTextures.h"
#include "engine/render/gpu/Shaders.h"

namespace hoplark {

/// One sub-mesh, ready to be drawn.
struct MeshDraw {
    Asset<Mesh> Model;
    int SubMeshIndex = 0;
    Asset<Material> Look;
    Mat4 ToWorld{1};
    Color Wash;
    std::shared_ptr<const SkinnedMeshRenderer::Pose> Pose;
};

/// A batch that has been clipped, moved to its place and packed for the graphics chip.
struct BatchDraw {
    struct Vertex {
        Vec3 Position;
        Vec2 Uv;
        Pixel Colour;
        Vec2 Edge;
    };

    Asset<Texture> Picture;
    BatchShading Shading = BatchShading::Plain;
    bool DepthTested = false;
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;

    static BatchDraw From(const TriangleBatch& batch, const Mat4& transform, bool depthTested);
};

struct Viewpoint {
    Rect Area;  ///< in pixels
    Mat4 ToClip{1};
    Vec4 Eye{0};  ///< a place with a w of 1, or the direction to an eye infinitely far with a w of 0
    LightSettings Light;
};

/// Puts meshes and batches on a surface in the order it is given them. With the classes beside it, it is all that
/// talks to the graphics driver.
class Painter {
public:
    Painter();

    void BeginPicture();
    DrawStats Stats() const { return stats_; }
    /// The texture that stands for the screen.
    const Asset<Texture>& ScreenTarget(int width, int height);

    /// With more than one sample to a pixel, until `ResolveSurface`.
    void BeginSurface(const Asset<Texture>& target, int samples);
    /// Makes the target hold what was drawn. Anything more is drawn straight into it.
    void ResolveSurface();

    void Look(const Viewpoint& viewpoint);
    /// Wipes the viewpoint's area: its depth, and its colour if one is given.
    void Clear(std::optional<Color> colour);
    void Draw(const MeshDraw& draw);
    /// Waits to be joined by the next batch, until something else is drawn or `Flush` is called.
    void Draw(const BatchDraw& draw);
    void Flush();

    Bitmap Read(const Asset<Texture>& target, bool opaque);
    /// Returns once the driver has carried out all that it was asked, so that a picture can be timed.
    void Finish();
    void CopyScreenToWindow(glm::ivec2 size);

private:
    void SetLight(Program& program, const Material& look) const;
    void Count(size_t indices);

    Shaders shaders_;
    GpuTextures textures_;
    GpuMeshes meshes_;
    GlName batchLayout_, batchVertices_, batchIndices_;

    Asset<Texture> screen_;
    Asset<Texture> smoothTarget_;  ///< while its stand-in is being drawn into
    Viewpoint viewpoint_;
    BatchDraw waiting_;
    DrawStats stats_;
};

}  // namespace hoplark
