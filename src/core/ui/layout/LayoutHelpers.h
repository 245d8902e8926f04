#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

// Small behaviours that size and order UI.
namespace hoplark {

class Camera;
class GridLayout;
class UiRect;

/// Sends an element behind its siblings, and brings it back.
class UIOrderSwitch : public Component {
public:
    int startIndex = 0;

    static void Describe(Schema<UIOrderSwitch>& type);

    void SetFirstIndex();
    void ResetChildIndex();

    void OnStart() override;
};

/// Keeps the cells of its node's grid at a fraction of another rectangle.
class GridLayoutElementsResizer : public Component {
public:
    Ref<UiRect> InheritSize;
    bool useX = false;
    bool useY = false;
    int Xdivine = 0;  ///< cells across; 0 counts as 1
    int Ydivine = 0;
    bool Updating = false;  ///< follows the rectangle as it changes
    bool isDone = false;

    static void Describe(Schema<GridLayoutElementsResizer>& type);

    void ResetSize();

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<GridLayout> grid_;
    Rect followed_;
};

/// Makes its node's grid just large enough for the active children. The grid's columns or rows must be fixed.
class GridResizeByElements : public Component {
public:
    static void Describe(Schema<GridResizeByElements>& type);

    void UpdateSize();

    void OnStart() override { UpdateSize(); }
};

/// Hands its node's canvas to a camera at start, and fits the camera so that nothing seems to move.
class ScreenSpaceSwitcher : public Component {
public:
    Ref<Camera> UICamera;

    static void Describe(Schema<ScreenSpaceSwitcher>& type);

    void OnStart() override;
};

}  // namespace hoplark
