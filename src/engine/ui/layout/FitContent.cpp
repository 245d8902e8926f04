/*
 * Measures the first component that can tell its size, on the source node or its own, and grows or
 * shrinks the rectangle on the chosen axes.
 */
#include "engine/ui/layout/FitContent.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {

void FitContent::Describe(Schema<FitContent>& type) {
    type.Field("Width", &FitContent::Width)
        .Field("Height", &FitContent::Height)
        .Field("Source", &FitContent::Source)
        .Field("Padding", &FitContent::Padding)
        .Field("Min", &FitContent::Min)
        .Field("Max", &FitContent::Max);
}

bool FitContent::Fit(UiRect& rect, Vec2 size) {
    constexpr float kTolerance = 0.01f;
    const Node& source = Source ? *Source : Owner();
    const Ref<Component> content = [&]() -> Ref<Component> {
        for (const Ref<Component>& component : source.GetAll()) {
            if (component->As<Measurable>()) return component;
        }
        return {};
    }();
    if (!content) return false;

    const float room = (Width ? Max.x : size.x) - Padding.x;
    // The limits apply to the padded size, and where they conflict Max wins.
    const Vec2 wanted = glm::min(glm::max(content->As<Measurable>()->PreferredSize(room) + Padding, Min), Max);
    // The flags count as 1 or 0, so an axis that is not fitted gets no change.
    const Vec2 change = (wanted - size) * Vec2(Width, Height);
    if (Length(change) < kTolerance) return false;
    // Added, not assigned, because Size counts on top of what the anchors span.
    rect.Size += change;
    return true;
}

}  // namespace hoplark
