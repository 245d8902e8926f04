#pragma once

#include <optional>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"

namespace hoplark {

class Image;
class MeshRenderer;

/// Bits: 2 eases, 4 fades in, 8 runs backwards and so fades out.
enum class FadeKind {
    None = 0,
    Linear = 1,
    Smooth = 2,
    In = 4,
    LinearIn = 5,
    SmoothIn = 6,
    Out = 8,
    LinearOut = 9,
    SmoothOut = 10,
    TestIsFading = In | Out,
    ColorLinearTransition = Linear,
    ColorSmoothTransition = Smooth,
};

/// Fades or tints all the models and images on and below its node. A model needs a see-through material to fade.
class FadeHierarchy : public DebugBehaviour {
public:
    bool FadeChildMeshRenderers = true;
    bool FadeChildImages = true;
    hoplark::Color Color;  ///< where fades start from

    static void Describe(Schema<FadeHierarchy>& type);

    /// For bindings: "SmoothIn|0.5".
    void Fade(std::string_view kindAndDuration);
    void Fade(FadeKind fadeKind, float duration) { FadeToColor(Color, duration, fadeKind); }
    void FadeToColor(hoplark::Color newColor, float duration, FadeKind fadeKind);
    void SetImmediateVisibility(bool isVisible) { SetImmediateColor(Color.WithAlpha(isVisible ? 1 : 0)); }
    void SetImmediateColor(hoplark::Color color);
    /// Replaces the colour of a model's material, but multiplies that of an image, so a panel fades in its own colours.
    void Apply(hoplark::Color color);

    void CheckCall(std::string_view action, std::span<const Value> arguments) override;

private:
    struct TintedImage {
        Ref<Image> image;
        hoplark::Color own;
        hoplark::Color shown;  ///< what it was last given; any other tint is a new colour of its own
    };

    void TintImages(hoplark::Color color);
    Routine DoFade(FadeKind fadeKind, hoplark::Color oldColor, hoplark::Color newColor, float duration);

    std::optional<std::vector<Ref<MeshRenderer>>> renderers_;
    std::optional<std::vector<TintedImage>> images_;
};

}  // namespace hoplark
