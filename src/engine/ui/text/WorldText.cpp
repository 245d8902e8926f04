/*
 * Puts a label's mesh into a camera's world queue, after tests of its text, tint, layer and bounds
 * have ruled out what would not show. The bounds test and the drawing both go through ToWorld, so
 * a text that turns to the camera is culled as it is turned for that camera.
 */
#include "engine/ui/text/WorldText.h"

#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void WorldText::Describe(Schema<WorldText>& type) {
    type.Base<Label>()
        .Field("Box", &WorldText::Box)
        .Field("FaceCamera", &WorldText::FaceCamera)
        .Field("SeenThroughWalls", &WorldText::SeenThroughWalls)
        .Field("Order", &WorldText::Order);
}

Mat4 WorldText::ToWorld(const Camera& camera) const {
    if (!FaceCamera) return Owner().WorldMatrix();
    return Compose(Owner().Position(), camera.Owner().Rotation(), Owner().WorldScale());
}

void WorldText::Draw(CameraQueue& queue) {
    const Camera& camera = queue.View();
    if (Text.empty() || Tint.a <= 0 || !camera.Layers.Contains(Owner().Layer())) return;
    if (!Frustum(camera).Touches(WorldBounds(camera))) return;
    for (const TriangleBatch& part : Mesh(Area())) {
        if (SeenThroughWalls) {
            // The mesh's parts are const here, so the depth test is switched off in a copy.
            TriangleBatch onTop = part;
            onTop.DepthTested = false;
            queue.AddToWorld(onTop, ToWorld(camera), Owner().Layer(), Order);
        } else {
            queue.AddToWorld(part, ToWorld(camera), Owner().Layer(), Order);
        }
    }
}

}  // namespace hoplark
