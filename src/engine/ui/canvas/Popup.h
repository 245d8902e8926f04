#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/scene/Bindings.h"
#include "engine/ui/canvas/UiGroup.h"

namespace hoplark {

/// A group that springs in whenever its node is activated, and on `Close` eases out before it deactivates the node.
/// It runs on real time, so it works in a pause menu.
class Popup : public UiGroup {
public:
    float Seconds = 0.3f;  ///< to open; it closes in half of that
    float FromScale = 0.8f;
    Vec2 FromOffset{0};  ///< where it slides in from
    Asset<SoundClip> OpenSound;
    Asset<SoundClip> CloseSound;
    Bindings<> OnOpened;
    Bindings<> OnClosed;

    static void Describe(Schema<Popup>& type);

    void Open();
    void Close();
    void SetOpen(bool open) { open ? Open() : Close(); }
    bool IsOpen() const { return IsLive() && !closing_; }

    /// How it is drawn at this moment. The node itself does not move.
    float ShownScale() const { return FromScale + (1 - FromScale) * Eased(); }
    Vec2 ShownOffset() const { return FromOffset * (1 - Eased()); }
    float ShownOpacity() const override;
    bool IsInteractable() const override { return Interactable && !closing_; }

    void OnEnable() override;
    void OnLateFrame() override;

private:
    float Eased() const;

    float progress_ = 0;
    bool closing_ = false;
    bool announced_ = false;
};

}  // namespace hoplark
