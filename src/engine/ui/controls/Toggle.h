#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/ui/controls/Control.h"

namespace hoplark {

class Graphic;
class ToggleGroup;
class UiRect;

/// A switch, a tick box or a tab. Its events come with every change, whoever makes it: at once from a tap or `SetOn`,
/// and late in the frame from a write of `IsOn`.
class Toggle : public Control {
public:
    bool IsOn = false;
    Ref<ToggleGroup> Group;         ///< its parent's, if empty
    std::vector<Ref<Node>> WhenOn;  ///< active only while it is on: a tick, or a tab's page
    std::vector<Ref<Node>> WhenOff;
    Ref<Graphic> Face;  ///< takes one of the two tints
    Color OnTint;
    Color OffTint;
    Ref<UiRect> Knob;  ///< slides from its parent's left to its right
    Bindings<bool> OnChanged;
    Bindings<> OnTurnedOn;

    static void Describe(Schema<Toggle>& type);

    void SetOn(bool on);
    /// Without its own events.
    void SetOnSilently(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Present() override;

private:
    Ref<ToggleGroup> JoinGroup();

    std::optional<bool> applied_;
    float slide_ = 0;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool AllowNone = false;  ///< whether a tap may switch the last one off

    static void Describe(Schema<ToggleGroup>& type);

    Ref<Toggle> Chosen() const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> members_;
};

}  // namespace hoplark
