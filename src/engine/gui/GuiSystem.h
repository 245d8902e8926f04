#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Gui.h"
#include "engine/render/Drawable.h"
#include "engine/scene/System.h"

struct ImGuiContext;

namespace hoplark {

/// Keeps what the GUI hooks of this frame have drawn. Game code uses `Gui`.
class GuiSystem : public System, public Drawable {
public:
    /// What `Gui::Scope` saves.
    struct Pen {
        int depth = 0;
        Color tint;
        Mat4 turn{1};
        bool enabled = true;
    };

    /// A text or a control of this frame, for the test driver.
    struct Item {
        std::string text;
        Rect area;  ///< from the top left
        bool isControl = false;
    };

    GuiSystem();
    ~GuiSystem() override;

    void Run(Stage stage) override;
    void DrawOverlay(OverlayQueue& queue) override;

    /// Takes a batch in GUI coordinates, and draws it with the pen.
    void Add(TriangleBatch batch);
    /// Draws a text on its style's ground. A control also answers the pointer: true when it was clicked.
    bool Widget(Rect area, std::string_view text, const GuiStyle& style, bool isControl, bool down = false);
    Vec2 Measure(std::string_view text, const GuiStyle& style);

    const std::vector<Item>& Items() const { return items_; }
    /// Whether a control that the last pass drew lies under this point, in pixels from the bottom left. The GUI lies
    /// over all other UI, so a touch that lands on one of its controls is not for what lies below.
    bool ControlAt(Vec2 screenPoint) const;

    std::vector<Pen> pens{1};  ///< the last is in use
    float columnBottom = 0;

private:
    /// Dear ImGui is only woken in frames that have text or controls.
    void Wake();
    void CreateContext();

    struct Drawn {
        TriangleBatch batch;
        int depth;
    };

    ImGuiContext* context_ = nullptr;
    Asset<Texture> atlas_;
    std::vector<Drawn> drawn_;
    std::vector<Item> items_;
    bool awake_ = false;
    /// A control is known by where it is, so that its label and what comes before it may change under the finger.
    std::optional<Vec2> pressed_;
};

}  // namespace hoplark
