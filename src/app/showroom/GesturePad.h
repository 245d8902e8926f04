#pragma once

#include <deque>
#include <string>
#include <vector>

#include "minigame/input/InputBehaviour.h"

namespace hoplark {

class Label;
class UiRect;

/// The toy box's drawing page: a shape drawn on its pad with a finger or the mouse is left as a trail of dots and
/// named after the nearest of the game's gesture templates, every swipe and tap that the touch reader makes of the
/// pointer is listed as it comes, a line each, and the arrow keys held are shown as a direction.
class GesturePad : public InputBehaviour {
public:
    Ref<UiRect> Pad;    ///< where a stroke must begin
    Ref<Node> Dot;      ///< the template of a dot of the stroke, copied under the pad
    Ref<Label> Answer;  ///< what the shape is taken for
    Ref<Label> Events;  ///< the latest events, newest first
    Ref<Label> Keys;    ///< the arrow keys held
    int EventLines = 4;
    float DotSpacing = 12;  ///< screen pixels between the points kept of a stroke
    int MostDots = 200;
    std::string AskText = "Draw a shape!";
    std::string AnswerText = "That's a {}!";  ///< with the template's name
    std::string KeysText = "Arrow keys: {}";  ///< with the direction

    static void Describe(Schema<GesturePad>& type);

    /// Rubs the drawing out.
    void Clear();

    void OnCreate() override;
    void OnFrame() override;

    /// An event as the list shows it: its kind, direction, angle and length, in whole degrees and pixels.
    static std::string EventLine(const SwipeEventArgs& args);

private:
    void Heard(const SwipeEventArgs& args);
    void AddPoint(Vec2 screen);
    void NameTheShape();

    std::vector<Vec2> stroke_;
    std::vector<Ref<Node>> dots_;
    std::deque<std::string> lines_;
    bool drawing_ = false;
};

}  // namespace hoplark
