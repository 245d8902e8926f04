#pragma once

#include "engine/math/Math.h"
#include "progression/scores/LobbyRanking.h"

namespace hoplark {

/// What the park's unattended screens share of their boards: a curtain one letter wider than the lobby's, marks of
/// whose scores are shown, and a podium whose figures walk off before a change and back on after it.
class KioskRanking : public LobbyRanking {
public:
    static constexpr int LINECHARACTERS = 35;
    static constexpr int LINEAMOUNT = 12;

    float ChangeBoardSpeed = 10;  ///< seconds a board stands
    bool versusEnabled = false;   ///< the parks' board against each other takes its turn
    Ref<Node> globalUI;           ///< the marks of the scope shown
    Ref<Node> localUI;
    Ref<Node> versusUI;
    Ref<Node> MoveObject;  ///< what walks the podium figures on and off
    Vec3 offPosition{0.6915763f, 0.07517131f, -7};
    Vec3 defaultPosition{};
    float moveTime = 2;  ///< seconds of a whole slide
    bool seeCharacter = false;

    KioskRanking();

    static void Describe(Schema<KioskRanking>& type);

protected:
    bool IsVisible() override { return true; }

    /// Empties the score board and hides the scope marks.
    virtual void ClearAllText();
    void ShowScopeMark();
    /// Steps 'reset the figures, show the list, dress them again' of a change, once the figures have walked off.
    Routine ShowCurrentBoard();
    /// Stops the slide that runs, and walks the figures off, or on.
    void StartSlide(bool away);
    Routine MoveAvatar(bool away);
    virtual void SlideEnded(bool away) { seeCharacter = !away; }

    Running moveCoutine;
};

}  // namespace hoplark
