/*
 * Moves a fractional place along the list of blend shapes and turns it into weights each frame, so
 * that neighbouring shapes cross-fade. `OnStart` counts the shapes and sets the first place and
 * direction. After that `OnFrame` advances the place, lets `KeepInBounds` restart or reverse it at
 * an end, and writes the weights.
 */
#include "core/effects/CycleBlendShapes.h"

#include "engine/mesh/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

using Mode = CycleBlendShapes::AnimationMode;

void CycleBlendShapes::Describe(Schema<CycleBlendShapes>& type) {
    type.Base<DebugBehaviour>()
        .Field("TheAnimationMode", &CycleBlendShapes::TheAnimationMode)
        .Field("FadeSpeed", &CycleBlendShapes::FadeSpeed)
        .Field("UseRemapIndices", &CycleBlendShapes::UseRemapIndices)
        .Field("RemapIndices", &CycleBlendShapes::RemapIndices)
        .Action("SetStartState", &CycleBlendShapes::SetStartState);
}

void CycleBlendShapes::OnStart() {
    renderer_ = Owner().Get<SkinnedMeshRenderer>();
    _blendShapesCount = renderer_->Model ? static_cast<int>(renderer_->Model->BlendShapes.size()) : 0;
    // Needs the count from the line above, since the downward modes start at the last shape.
    SetStartState();
    _previousAnimationMode = TheAnimationMode;
}

void CycleBlendShapes::SetStartState() {
    if (TheAnimationMode == Mode::None) return;
    const bool upwards = TheAnimationMode == Mode::PingPing || TheAnimationMode == Mode::PingPong;
    _fmtsBlendFactor = upwards ? 0 : static_cast<float>(_blendShapesCount - 1);
    _blendDirection = upwards ? 1 : -1;
}

void CycleBlendShapes::KeepInBounds() {
    const auto last = static_cast<float>(_blendShapesCount - 1);
    // Only the end that lies ahead counts, so a cycle that has just started at 0 going upwards is
    // not taken for finished.
    const bool atEnd = _blendDirection > 0 ? _fmtsBlendFactor >= last : _fmtsBlendFactor <= 0;
    if (!atEnd || TheAnimationMode == Mode::None) return;
    if (TheAnimationMode == Mode::PingPing || TheAnimationMode == Mode::PongPong) return SetStartState();
    // Any overshoot is dropped before turning round: with 3 shapes, 2.3 going upwards becomes 2
    // going downwards.
    _fmtsBlendFactor = _blendDirection > 0 ? last : 0;
    _blendDirection = -_blendDirection;
}

void CycleBlendShapes::OnFrame() {
    if (std::exchange(_previousAnimationMode, TheAnimationMode) != TheAnimationMode) SetStartState();
    _fmtsBlendFactor += Time::Delta() * FadeSpeed * static_cast<float>(_blendDirection);
    KeepInBounds();
    for (int place = 0; place < _blendShapesCount; ++place) {
        // `at` throws if `RemapIndices` has fewer entries than the model has shapes; the values
        // themselves are clamped to existing shapes.
        const int shape = UseRemapIndices ? std::clamp(RemapIndices.at(place), 0, _blendShapesCount - 1) : place;
        // The weight falls off linearly over a distance of one place: at 1.25, place 1 gets 75,
        // place 2 gets 25 and the others 0.
        renderer_->SetBlendWeight(shape, 100 * Clamp01(1 - std::abs(static_cast<float>(place) - _fmtsBlendFactor)));
    }
}

}  // namespace hoplark
