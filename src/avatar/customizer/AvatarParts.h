#pragma once

#include <string>

#include "engine/render/MeshRenderer.h"
#include "platform/Strings.h"

/// What the customizer expects of every avatar's model.
namespace hoplark::AvatarParts {

// Materials, by their place on the body or the head.
inline constexpr int kOutfitMaterial = 0;
inline constexpr int kFaceMaterial = 0;
inline constexpr int kEyeMaterial = 1;

// Blend shapes of the head, which hide a part at full weight.
inline constexpr int kEyelashShape = 3;
inline constexpr int kEarShape = 4;
inline constexpr float kHidden = 100;

/// A material is named as the product that it comes from.
inline std::string ProductName(const MeshRenderer& mesh, int material) {
    return Strings::Replace(mesh.SharedMaterial(material)->Name, " (Instance)", "");
}

}  // namespace hoplark::AvatarParts
