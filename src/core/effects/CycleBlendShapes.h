#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class SkinnedMeshRenderer;

/// Melts its node's model from one blend shape into the next.
class CycleBlendShapes : public DebugBehaviour {
public:
    /// Ping is upwards and pong downwards: the first is the way it starts, the second the way it goes on at the end.
    enum class AnimationMode { None, PingPing, PongPong, PingPong, PongPing };

    AnimationMode TheAnimationMode = AnimationMode::PingPong;
    float FadeSpeed = 15;  ///< shapes per second
    bool UseRemapIndices = false;
    std::vector<int> RemapIndices;  ///< the shape for each place in the cycle

    static void Describe(Schema<CycleBlendShapes>& type);

    void SetStartState();

    void OnStart() override;
    void OnFrame() override;

private:
    void KeepInBounds();

    Ref<SkinnedMeshRenderer> renderer_;
    int _blendShapesCount = 0;
    float _fmtsBlendFactor = 0;  ///< the place among the shapes
    int _blendDirection = 1;
    AnimationMode _previousAnimationMode = AnimationMode::None;
};

}  // namespace hoplark
