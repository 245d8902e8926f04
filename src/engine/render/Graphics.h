#pragma once

#include "engine/render/Texture.h"

namespace hoplark {

class Camera;
class Drawable;

/// What one picture cost.
struct DrawStats {
    int Draws = 0;
    int Triangles = 0;
};

/// Makes pictures of the world as it stands, when asked and never otherwise. Whatever draws needs a `Window`, and
/// opens a hidden one for the world if none is open.
namespace Graphics {

/// Draws every live camera and the overlays. `Window::Present` then shows the picture.
DrawStats Draw();
/// Waits until the pictures asked for so far are made, for timing them: drawing itself does not wait.
void Finish();
/// Draws the screen anew and returns it, opaque.
Bitmap Capture();
/// Draws one camera, enabled or not, into its target.
void DrawCamera(const Camera& camera);
/// What a camera's target holds, after the live cameras that aim at it have drawn anew.
Bitmap Read(const Asset<Texture>& target);
/// Draws what the screen shows, the overlays included, into a target of the screen's size instead, with the
/// target's own samples to a pixel if it has them. `Read` then fetches it.
void DrawScreen(const Asset<Texture>& target);

/// Four samples to a pixel for the screen and for targets without samples of their own; on at first.
bool SmoothEdges();
void SetSmoothEdges(bool smooth);

/// For a system, which must live as long as the world.
void AddDrawable(Drawable& drawable);

}  // namespace Graphics
}  // namespace hoplark
