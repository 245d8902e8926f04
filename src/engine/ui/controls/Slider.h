#pragma once

#include <optional>

#include "engine/ui/controls/Control.h"

namespace hoplark {

class Image;
class UiRect;

/// Picks a number by a touch or a drag. `OnChanged` comes with every change, whoever makes it: at once from a finger or
/// `SetValue`, and late in the frame from a write of `Value`.
class Slider : public Control {
public:
    float Value = 0;
    float Min = 0;
    float Max = 1;
    float Step = 0;  ///< 1 for whole numbers; 0 for any
    bool Vertical = false;
    Ref<UiRect> Handle;  ///< travels across its parent's rectangle, which is also what a finger is measured in
    Ref<Image> Bar;      ///< is filled as far as the value
    Bindings<float> OnChanged;

    static void Describe(Schema<Slider>& type);

    void SetValue(float value);
    void SetValueSilently(float value) { applied_ = Value = Allowed(value); }
    /// From 0 at `Min` to 1 at `Max`.
    float Fraction() const { return InverseLerp(Min, Max, Value); }

    void OnPointerDown(const PointerEvent& event) override;
    bool TakesDrag(const PointerEvent&) const override { return Interactable; }
    void OnDrag(const PointerEvent& event) override { Follow(event.Position); }

protected:
    void Present() override;

private:
    float Allowed(float value) const;
    void Follow(Vec2 screenPoint);

    std::optional<float> applied_;
};

}  // namespace hoplark
