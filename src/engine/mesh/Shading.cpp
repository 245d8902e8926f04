/*
 * Multiplies vertex colours by a shade that deepens the less room a vertex has in front of it.
 * BakeShade first turns the parts that have a roundness into Blockers, then picks those near each
 * part, and Occlusion measures the distance to them from probes set out along the vertex normal.
 * Vertices and placements must already share one space, since the two are compared directly.
 */
#include "engine/mesh/Shading.h"

#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

/// Corners turn cool rather than grey.
constexpr Color kDeepestShade{0.3f, 0.26f, 0.48f, 1};
constexpr float kDefaultReach = 0.4f;
constexpr float kDefaultStrength = 0.5f;

/// A rounded box that stands in for a part which keeps light from its neighbours.
class Blocker {
public:
    explicit Blocker(const ModelPart& part) : part_(&part) {
        const glm::mat3 axes(part.Placement);
        centre_ = part.Placement * Vec4(part.Block.Centre(), 1);
        // With axes at right angles, the transpose of the unit axes undoes the turn. Scale is left
        // out of it and goes into the half size below, so distances keep the model's units.
        toLocal_ = glm::transpose(glm::mat3(Normalized(axes[0]), Normalized(axes[1]), Normalized(axes[2])));
        const Vec3 half = part.Block.Size() / 2.f * Vec3(Length(axes[0]), Length(axes[1]), Length(axes[2]));
        // Half sizes of 2, 1 and 1 with a roundness of 1 give a rounding of 1 around a core of 1,
        // 0 and 0, which is a capsule.
        rounding_ = *part.Roundness * std::min({half.x, half.y, half.z});
        core_ = half - rounding_;
        extent_ = part.Block.Transformed(part.Placement);
    }

    bool MayShade(const ModelPart& part, const Bounds& extent, float reach) const {
        // A part never shades itself. That is told by address, so the parts must stay where they
        // were when the blockers were made.
        return &part != part_ && glm::all(glm::lessThan(extent.Min - reach, extent_.Max)) &&
               glm::all(glm::lessThan(extent_.Min, extent.Max + reach));
    }

    /// 0 inside.
    float DistanceTo(Vec3 point) const {
        const Vec3 beyond = glm::max(glm::abs(toLocal_ * (point - centre_)) - core_, 0.f);
        return std::max(0.f, Length(beyond) - rounding_);
    }

private:
    const ModelPart* part_;
    glm::mat3 toLocal_;
    Vec3 centre_, core_;
    float rounding_;
    Bounds extent_;
};

/// In the open, a point that has moved out from a surface is no nearer to anything else. What it falls short of that
/// is how hemmed in the vertex is, from 0 to 1.
float Occlusion(const Surface::Vertex& vertex, const std::vector<const Blocker*>& blockers, float reach,
                std::optional<float> ground) {
    constexpr float kSteps[] = {0.4f, 1};
    float occlusion = 0;
    for (const float step : kSteps) {
        const float out = step * reach;
        const Vec3 probe = vertex.Position + vertex.Normal * out;
        // A vertex on the ground that faces up has its probe exactly `out` above it and stays
        // unshaded, while one that faces sideways close to the ground loses room.
        float room = ground ? Clamp(probe.y - *ground, 0, out) : out;
        for (const Blocker* blocker : blockers) room = std::min(room, blocker->DistanceTo(probe));
        occlusion += 1 - room / out;
    }
    return occlusion / std::size(kSteps);
}

}  // namespace

void BakeShade(std::vector<ModelPart>& parts, const Value& shade) {
    shade.AllowOnly({"reach", "strength", "ground"});
    const float reach = Read<float>(shade["reach"], kDefaultReach);
    const float strength = Read<float>(shade["strength"], kDefaultStrength);
    const auto ground = Read<std::optional<float>>(shade["ground"]);
    // Besides switching the effect off, this keeps Occlusion from dividing by a reach of 0.
    if (reach <= 0 || strength <= 0) return;

    std::vector<Blocker> blockers;
    for (const ModelPart& part : parts) {
        // A part with `shaded` off neither casts shade nor receives it; one without a roundness
        // only receives.
        if (part.Roundness && Read<bool>(part.Shaded, true)) blockers.emplace_back(part);
    }
    for (ModelPart& part : parts) {
        if (!Read<bool>(part.Shaded, true)) continue;
        const Bounds extent = part.Faces.Extent();
        std::vector<const Blocker*> near;
        for (const Blocker& blocker : blockers) {
            // A probe goes up to one reach out and notices blockers up to one reach from there,
            // hence twice the reach.
            if (blocker.MayShade(part, extent, 2 * reach)) near.push_back(&blocker);
        }
        for (size_t i = 0; i < part.Colors.size(); ++i) {
            const float occlusion = Occlusion(part.Faces.Vertices[i], near, reach, ground);
            part.Colors[i] = part.Colors[i] * Lerp(Color::White(), kDeepestShade, occlusion * strength);
        }
    }
}

}  // namespace hoplark
