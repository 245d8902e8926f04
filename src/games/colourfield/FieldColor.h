#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class BertGame;
class MeshRenderer;

/// One trampoline cell of the colour-field game: it shows the cell's colour and, when the colour changes, lays the
/// incoming one over it while its animation "ChangeColor" plays. The clip calls `SwitchColors` at its end, and the cell
/// then tells the game that it has settled. The mission maker uses the same cells, bound to no game.
class FieldColor : public Component {
public:
    int currentColor = 0;  ///< index into `colors`
    int nextColor = 0;
    std::vector<Color> colors;
    Ref<MeshRenderer> currentPlane;  ///< shows the colour
    Ref<MeshRenderer> nextPlane;     ///< shows the incoming colour during a change
    bool switching = false;          ///< a change is animating
    Ref<BertGame> gameManager;       ///< empty in the mission maker
    Ref<Animator> animator;          ///< states "Ready" and "ChangeColor"; found on the node when left empty
    bool paused = false;
    bool paintsBed = false;  ///< the cell's colour is the trampoline bed's under it, found at `Init` as `currentPlane`
    float blend = 0;         ///< 0 to 1, keyed by "ChangeColor": how far the shown colour has turned to the incoming

    static void Describe(Schema<FieldColor>& type);

    void Init(Ref<BertGame> game, std::vector<Color> fieldColors);
    /// Shows a colour at once.
    void SetCurrentColor(int col);
    /// Starts a change to the colour after this one in the list, wrapping round.
    void SetNextColor();
    /// Starts a change to a colour; nothing when the cell already shows it.
    void SetNextColor(int color);
    /// The end of a change: what the "ChangeColor" clip calls.
    void SwitchColors();
    void SetDisplayColors(std::vector<Color> cols);
    void Pause(bool on);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void FindBed();
    Color ColourOf(int index) const;
    void Play(const char* state);
};

}  // namespace hoplark
