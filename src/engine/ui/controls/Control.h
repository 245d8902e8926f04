#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/scene/Bindings.h"
#include "engine/scene/Component.h"
#include "engine/ui/controls/PointerHandler.h"

namespace hoplark {

/// What buttons, toggles, sliders and fields share: they light up under the mouse, squash under a finger, pop when let
/// go and turn grey when locked. All that happens in the picture only, so clips may move their nodes freely.
class Control : public Component, public PointerHandler {
public:
    bool Interactable = true;
    float Squash = 0.1f;      ///< how much of its height a press takes
    float Highlight = 0.12f;  ///< how far it brightens under the mouse and darkens under a finger
    Asset<SoundClip> Sound;
    Asset<SoundClip> LockedSound;  ///< answers a press while it is not interactable

    static void Describe(Schema<Control>& type);

    /// Interactable, and in no locked group.
    bool IsUsable() const;
    bool IsHeld() const { return fingers_ > 0; }

    /// For the canvas.
    Vec2 Stretch() const;
    float Glow() const { return glow_; }

    void OnEnable() override { Present(); }
    void OnLateFrame() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }

protected:
    /// Brings the nodes that show the control in line with its fields, every frame.
    virtual void Present() {}
    void PlaySound(float pitch = 1) const;

private:
    int fingers_ = 0;
    bool hovered_ = false;
    float pressure_ = 0;  ///< a spring: 1 is pressed, and below 0 it bulges
    float speed_ = 0;
    float glow_ = 0;
};

}  // namespace hoplark
