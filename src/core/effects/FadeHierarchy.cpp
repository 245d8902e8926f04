/*
 * Runs a timed blend between two colours as a routine and hands each step to the models and images
 * of a subtree. The string form of `Fade` is parsed into a kind and a duration, and both forms end
 * in `FadeToColor`, which starts `DoFade`. Each step goes through `Apply`, which can also be
 * called directly. The lists of targets are searched for once, on first use, and kept from then
 * on.
 */
#include "core/effects/FadeHierarchy.h"

#include <fmt/format.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"

namespace hoplark {
namespace {

// True if the two share at least one bit, so testing for `TestIsFading` accepts both fades in and
// fades out.
bool Has(FadeKind kind, FadeKind bits) {
    return (static_cast<int>(kind) & static_cast<int>(bits)) != 0;
}

/// A value with two names is known to the compiler by its first only.
FadeKind ParseKind(const Value& kind) {
    const std::string& name = kind.Text();
    if (name == "ColorLinearTransition") return FadeKind::ColorLinearTransition;
    if (name == "ColorSmoothTransition") return FadeKind::ColorSmoothTransition;
    return Read<FadeKind>(kind);
}

}  // namespace

void FadeHierarchy::Describe(Schema<FadeHierarchy>& type) {
    type.Base<DebugBehaviour>()
        .Field("FadeChildMeshRenderers", &FadeHierarchy::FadeChildMeshRenderers)
        .Field("FadeChildImages", &FadeHierarchy::FadeChildImages)
        .Field("Color", &FadeHierarchy::Color)
        .Action(
            "Fade", +[](FadeHierarchy& self, std::string_view kindAndDuration) { self.Fade(kindAndDuration); })
        .Action(
            "FadeToColor",
            +[](FadeHierarchy& self, hoplark::Color color, float duration, std::string kind) {
                self.FadeToColor(color, duration, ParseKind(Value(std::move(kind))));
            })
        .Action("Apply", &FadeHierarchy::Apply)
        .Action("SetImmediateVisibility", &FadeHierarchy::SetImmediateVisibility)
        .Action("SetImmediateColor", &FadeHierarchy::SetImmediateColor);
}

// Parses the kind, the third argument, just as the action itself will, and drops the result. The
// caller must pass at least three arguments for this action.
void FadeHierarchy::CheckCall(std::string_view action, std::span<const Value> arguments) {
    if (action == "FadeToColor") ParseKind(arguments[2]);
}

void FadeHierarchy::Fade(std::string_view kindAndDuration) {
    const std::vector<std::string> parts = Strings::Split(kindAndDuration, '|');
    if (parts.size() != 2)
        return DebugLogError("Please call the Fade() method with a string formed as 'kind|duration'");
    // Both parts are trimmed, so "SmoothIn | 0.5" reads the same as "SmoothIn|0.5".
    const FadeKind kind = ParseKind(Value(std::string(Strings::Trim(parts[0]))));
    const auto duration = Strings::Parse<float>(Strings::Trim(parts[1]));
    if (!duration) return DebugLogError(fmt::format("Cannot parse duration string to a float number : <{}>", parts[1]));
    Fade(kind, *duration);
}

void FadeHierarchy::FadeToColor(hoplark::Color newColor, float duration, FadeKind fadeKind) {
    if (!Owner().IsActive()) return;
    // Ends a running fade first; otherwise two routines would write different colours to the same
    // targets.
    StopRoutines();
    // `Color` itself is not changed by a fade, so the next one starts from it again and not from
    // the colour reached here.
    Start(DoFade(fadeKind, Color, newColor, duration));
}

void FadeHierarchy::SetImmediateColor(hoplark::Color color) {
    StopRoutines();
    Apply(color);
}

Routine FadeHierarchy::DoFade(FadeKind fadeKind, hoplark::Color oldColor, hoplark::Color newColor, float duration) {
    if (!FadeChildMeshRenderers && !FadeChildImages) co_return;
    const float start = Time::Now();
    // The test comes after the body has run with the new progress, so the step at exactly 1 is
    // still applied before the loop ends.
    for (float progress = 0; progress < 1; co_await NextFrame()) {
        // The lower limit on the duration avoids 0 / 0: with a duration of 0 the first step gives
        // 0, and the next frame's elapsed time is clamped to 1.
        progress = Clamp01((Time::Now() - start) / std::max(1e-9f, duration));
        const float eased = Has(fadeKind, FadeKind::Smooth) ? SmoothStep(0, 1, progress) : progress;
        const float weight = Has(fadeKind, FadeKind::Out) ? 1 - eased : eased;
        const hoplark::Color color = Lerp(oldColor, newColor, weight);
        // Fades in and out use the weight as alpha in place of the blended one: `LinearOut` at
        // progress 0.25 gives a weight and alpha of 0.75.
        Apply(Has(fadeKind, FadeKind::TestIsFading) ? color.WithAlpha(weight) : color);
    }
}

void FadeHierarchy::Apply(hoplark::Color color) {
    if (FadeChildMeshRenderers) {
        // Being optional, the list tells "not searched yet" from "nothing found". Models added
        // after the first call are not picked up.
        if (!renderers_) renderers_ = Owner().FindAll<MeshRenderer>(Include::Inactive);
        for (const Ref<MeshRenderer>& renderer : *renderers_) {
            if (renderer) renderer->OwnMaterial().Tint = color;
        }
    }
    if (FadeChildImages) TintImages(color);
}

void FadeHierarchy::TintImages(hoplark::Color color) {
    if (!images_) {
        images_.emplace();
        for (const Ref<Image>& image : Owner().FindAll<Image>(Include::Inactive))
            images_->push_back({image, image->Tint, image->Tint});
    }
    for (auto& [image, own, shown] : *images_) {
        if (!image) continue;
        // A tint that differs from the last one given here was set elsewhere, and becomes the new
        // base colour.
        if (image->Tint != shown) own = image->Tint;
        // Multiplies the base and not the present tint, so steps do not pile up: a base of 0.8
        // under 0.5 and then 0.25 shows 0.4 and then 0.2.
        image->Tint = shown = own * color;
    }
}

}  // namespace hoplark
