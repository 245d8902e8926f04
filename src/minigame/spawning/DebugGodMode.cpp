/*
 * Copies its own switch into the game's god mode flag and draws a badge while it is on. `OnStart`
 * finds the game if the scene named none. `OnFrame` then refreshes the badge's rectangle and the
 * flag, and `OnGui` draws into that rectangle.
 */
#include "minigame/spawning/DebugGodMode.h"

#include <algorithm>

#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

void DebugGodMode::cDisplay::Describe(Schema<cDisplay>& type) {
    type.Field("Pos", &cDisplay::Pos).Field("Siz", &cDisplay::Siz).Field("DisplayImage", &cDisplay::DisplayImage);
}

void DebugGodMode::Describe(Schema<DebugGodMode>& type) {
    // "Enabled" is every component's own switch, so the scene writes this one as "GodModeOn".
    type.Field("GodModeOn", &DebugGodMode::Enabled)
        .Field("Game", &DebugGodMode::Game)
        .Field("Display", &DebugGodMode::Display);
}

Rect DebugGodMode::BadgeRect(const cDisplay& display, Vec2 percent) {
    // On a 1920 by 1080 screen `percent` is (19.2, 10.8): a `Siz` of 10 by 10 gives a 192 pixel
    // square, and a `Pos` of (80, 20) centres it on (1536, 216).
    const float side = std::max(percent.x, percent.y);
    const Vec2 size = display.Siz * side;
    const Vec2 corner = display.Pos * percent - size / 2.f;
    return Rect::Between(corner, corner + size);
}

void DebugGodMode::OnStart() {
    Scr = Screen::Size() / 100.f;
    DisplayRect = BadgeRect(Display, Scr);
    if (!Game) Game = MiniGame::GetInstance();
}

void DebugGodMode::OnFrame() {
    if (Enabled) {
        Scr = Screen::Size() / 100.f;
        DisplayRect = BadgeRect(Display, Scr);
    }
    _internalEnabled = Enabled;
    // The switch wins over whatever a game set itself, every frame.
    if (Game) Game->isGodMode = Enabled;
}

void DebugGodMode::OnGui() {
    if (Enabled && Display.DisplayImage) Gui::DrawTexture(DisplayRect, Display.DisplayImage);
}

}  // namespace hoplark
