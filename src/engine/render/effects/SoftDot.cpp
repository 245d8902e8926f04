/*
 * Computes a soft-edged white disc pixel by pixel and hands it out from a service of the current
 * world.
 */
#include "engine/render/effects/SoftDot.h"

#include "engine/scene/World.h"

namespace hoplark {
namespace {

struct DotPicture {
    static constexpr int kSide = 64;
    static constexpr float kSolidRadius = 0.35f;

    Asset<Texture> picture = std::make_shared<Texture>(Bitmap(kSide, kSide));

    DotPicture() {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Columns 0 and 63 map to -1 and 1, so the corners lie beyond radius 1 and stay
                // transparent.
                const float radius = Length(Vec2(x, y) / (kSide - 1.f) * 2.f - 1.f);
                picture->SetPixel(x, y, Color::White().WithAlpha(1 - glm::smoothstep(kSolidRadius, 1.f, radius)));
            }
        }
    }
};

}  // namespace

const Asset<Texture>& SoftDot() {
    return World::Current().Service<DotPicture>().picture;
}

}  // namespace hoplark
