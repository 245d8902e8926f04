#pragma once

#include "engine/render/TriangleBatch.h"

namespace hoplark {

class Camera;

/// Takes the batches for one camera, copying them. Neighbours with the same picture and settings become one draw.
class CameraQueue {
public:
    virtual const Camera& View() const = 0;

    /// Among the see-through things of the world, if the camera shows this layer. Those are drawn by rising `order`,
    /// then from far to near by the origin of `toWorld`, then as they were added.
    virtual void AddToWorld(const TriangleBatch& batch, const Mat4& toWorld, int layer, int order = 0) = 0;
    /// Over all that this camera draws and under later cameras, in screen (or target) pixels, by rising `order`.
    virtual void AddOnTop(const TriangleBatch& batch, int order = 0) = 0;

protected:
    ~CameraQueue() = default;
};

/// Takes the batches that lie over all cameras.
class OverlayQueue {
public:
    /// In screen pixels from the bottom left. Drawn by rising `order`, then as they were added.
    virtual void Add(const TriangleBatch& batch, int order = 0) = 0;

protected:
    ~OverlayQueue() = default;
};

/// Something that draws itself as batches. It is asked only when a picture is made, which is not every frame. A live
/// component that has this interface is found by itself; a system registers with `Graphics::AddDrawable`.
class Drawable {
public:
    virtual void Draw(CameraQueue&) {}
    virtual void DrawOverlay(OverlayQueue&) {}
    /// While its overlay hides the whole screen, as a film does, the cameras under it are not drawn.
    virtual bool CoversScreen() const { return false; }

protected:
    ~Drawable() = default;
};

}  // namespace hoplark
