/*
 * Moves the offset and tiling of a shared material frame by frame, from the clock or by adding up
 * steps.
 */
#include "core/effects/AnimateTexture.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kHundredth = 0.01f;

// x follows a sine and y a cosine, so at time zero x is centred and y is at its full range. A
// range of 50 swings by 0.5 either way.
Vec2 Swing(Vec2 radians, Vec2 range) {
    return Vec2(std::sin(radians.x), std::cos(radians.y)) * range * kHundredth;
}

}  // namespace

void AnimateTexture::Describe(Schema<AnimateTexture>& type) {
    type.Field("isOn", &AnimateTexture::isOn)
        .Field("doPanning", &AnimateTexture::doPanning)
        .Field("pong", &AnimateTexture::pong)
        .Field("panningSpeeds", &AnimateTexture::panningSpeeds)
        .Field("panningRange", &AnimateTexture::panningRange)
        .Field("doScaling", &AnimateTexture::doScaling)
        .Field("startScale", &AnimateTexture::startScale)
        .Field("scaleTimeMultiplier", &AnimateTexture::scaleTimeMultiplier)
        .Field("scalingRange", &AnimateTexture::scalingRange);
}

void AnimateTexture::OnStart() {
    material_ = Owner().Get<MeshRenderer>()->SharedMaterial();
}

void AnimateTexture::OnFrame() {
    if (!isOn || !material_) return;
    if (doPanning) {
        const Vec2 speeds = panningSpeeds * kHundredth;
        // The swing depends on the clock alone, while scrolling adds to the kept offset: a speed
        // of 100 moves one whole picture per second.
        offset_ = pong ? Swing(speeds * Time::Now(), panningRange) : offset_ + speeds * Time::Delta();
        material_->Offset = offset_;
    }
    if (doScaling) material_->Tiling = startScale + Swing(Vec2(Time::Now() * scaleTimeMultiplier), scalingRange);
}

}  // namespace hoplark
