#pragma once

#include "engine/content/Content.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Mesh;

/// A development aid: fills the floor with coloured characters at the press of a button, and shows the picture rate.
class ShaderTest : public Component {
public:
    Ref<Node> characterClassic;
    Ref<Node> characterVertex;
    bool testVertex = false;  ///< colours by vertices rather than by material
    int blendShapeAmount = 11;
    float frequency = 0.5f;  ///< seconds between two readings
    int at = 0;              ///< characters so far

    static void Describe(Schema<ShaderTest>& type);

    int FramesPerSec() const { return framesPerSec_; }
    /// Empty unless `testVertex` is set.
    Asset<Mesh> MakeMeshColor(Color newColor) const;
    void SpawnCharacter(const Ref<Node>& charObject, Color newColor, const Asset<Mesh>& newMesh);

    void OnStart() override;
    void OnGui() override;

private:
    void SpawnCrowd();

    Asset<Mesh> sharedMesh_;
    int framesPerSec_ = 0;
};

}  // namespace hoplark
