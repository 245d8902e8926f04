/*
 * Colours UI in two ways: UIColorPong changes an image's tint over time in a coroutine, and
 * ExtendedGradient rewrites vertex tints by height whenever a mesh is passed to it.
 */
#include "core/ui/colour/ColourEffects.h"

#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"

namespace hoplark {

void UIColorPong::cColorTargets::Describe(Schema<cColorTargets>& type) {
    type.Field("time", &cColorTargets::time).Field("color", &cColorTargets::color);
}

void UIColorPong::Describe(Schema<UIColorPong>& type) {
    type.Field("Colors", &UIColorPong::Colors)
        .Action(
            "DoPong", +[](UIColorPong& self) { self.DoPong(); })
        .Action("DoPong", &UIColorPong::DoPong);
}

void UIColorPong::DoPong(bool Loop) {
    // Run reads Colors[0] unconditionally, so an empty list must be stopped here.
    if (!actived() && !Colors.empty()) run_ = Start(Run(Loop));
}

Routine UIColorPong::Run(bool loop) {
    const Ref<Image> image = Owner().Get<Image>();
    for (bool again = true; again;) {
        const int64_t firstFrame = Time::Frame();
        // The first colour is set at once; its time is not used.
        image->Tint = Colors[0].color;
        for (size_t i = 1; i < Colors.size(); ++i) {
            for (float elapsed = 0; elapsed < Colors[i].time; co_await NextFrame()) {
                elapsed += Time::Delta();
                image->Tint = Lerp(Colors[i - 1].color, Colors[i].color, elapsed / Colors[i].time);
            }
            // Lands exactly on the target, whatever the last frame's step was, and also covers a
            // time of 0, for which the loop above does not run.
            image->Tint = Colors[i].color;
        }
        // A run that takes no time would loop without ever letting the frame end.
        again = loop && Time::Frame() != firstFrame;
    }
}

void ExtendedGradient::Describe(Schema<ExtendedGradient>& type) {
    type.Field("topColor", &ExtendedGradient::topColor).Field("bottomColor", &ExtendedGradient::bottomColor);
}

void ExtendedGradient::ModifyMesh(std::vector<BatchVertex>& vertices) {
    if (!IsLive()) return;
    Bounds span;
    // The full height must be known before any vertex is shaded, so that one gradient spans the
    // whole mesh. With heights from 0 to 10, a vertex at 2.5 is a quarter of the way from
    // bottomColor to topColor.
    for (const BatchVertex& vertex : vertices) span.Add(vertex.Position);
    for (BatchVertex& vertex : vertices) {
        // Edges are smoothed by vertices that fade out, so each keeps its share of the opacity.
        const Color shade = Lerp(bottomColor, topColor, InverseLerp(span.Min.y, span.Max.y, vertex.Position.y));
        vertex.Tint = shade.WithAlpha(shade.a * vertex.Tint.a);
    }
}

}  // namespace hoplark
