#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class MiniGame;
class Texture;

/// A developer's aid: while it is on, nothing can hurt the avatar, and a badge on the screen says so.
class DebugGodMode : public Component {
public:
    /// The badge: its centre in per cent of the screen's width and height, its size in per cent of the longer side.
    struct cDisplay {
        Vec2 Pos{80, 20};
        Vec2 Siz{10, 10};
        Asset<Texture> DisplayImage;

        static void Describe(Schema<cDisplay>& type);
    };

    bool Enabled = false;  ///< written "GodModeOn" in a scene
    Ref<MiniGame> Game;
    cDisplay Display;
    Vec2 Scr{0};       ///< the screen's size in pixels, divided by 100
    Rect DisplayRect;  ///< pixels from the top left

    static void Describe(Schema<DebugGodMode>& type);

    /// The badge's rectangle for a screen of `percent` (its size divided by 100).
    static Rect BadgeRect(const cDisplay& display, Vec2 percent);

    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;

private:
    bool _internalEnabled = false;
};

}  // namespace hoplark
