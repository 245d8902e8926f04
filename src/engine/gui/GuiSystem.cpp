/*
 * Runs the immediate-mode GUI with Dear ImGui as a maker of text and rectangle geometry, while
 * input is handled here. GuiBegin clears the last frame's batches, items and pens; each Widget
 * call then draws into ImGui's list, and Harvest copies out what was added so that Add can apply
 * the pen. DrawOverlay hands the batches to the overlay queue, and ControlAt answers from the
 * recorded items. Only the pressed corner is carried from frame to frame, to tie a release to its
 * press.
 */
#include "engine/gui/GuiSystem.h"

#include <imgui.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/RichText.h"

namespace hoplark {
namespace {

// Depth is subtracted from this, so depth 0 gives 1048576 and depth 5 gives 1048571: the lower
// depth gets the higher order.
constexpr int kOverAllUi = 1 << 20;
// Glyphs are rasterised once at this size and scaled to each style's size.
constexpr float kAtlasFontSize = 40;
/// Shares of the font size.
constexpr Vec2 kPadding{0.5f, 0.25f};
constexpr float kRounding = 0.5f;

ImVec2 ToImGui(Vec2 point) {
    return {point.x, point.y};
}

ImU32 ToImGui(Color color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

Color Shaded(Color color, float light) {
    return color * Color{light, light, light, 1};
}

std::string Shown(std::string_view text, const GuiStyle& style) {
    return style.RichText ? Spelled(ParseRichText(text, style.FontSize)) : std::string(text);
}

Vec2 Pointer() {
    // The mouse position runs up from the bottom and GUI areas run down: on a screen 720 high, a
    // mouse at 700 is at 20 here.
    return {Input::MousePosition().x, Screen::Size().y - Input::MousePosition().y};
}

/// As opposed to a touch that was called off, as when the window loses the focus.
bool WasLifted() {
    return Input::Released(Key::MouseLeft) &&
           std::ranges::count(Input::Touches(), TouchPhase::Ended, &Touch::Phase) > 0;
}

Vec2 TextSize(const std::string& text, float fontSize, float wrapWidth) {
    const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, wrapWidth, text.c_str());
    return {size.x, size.y};
}

void DrawText(ImDrawList& list, Rect area, const std::string& text, const GuiStyle& style) {
    const Vec2 padding = style.Background.a > 0 ? kPadding * style.FontSize : Vec2(0);
    const Vec2 room = area.Size() - 2.f * padding;
    // One pixel of slack, because an area sized by Measure leaves exactly the text's width, where
    // rounding could wrap the last word.
    const float wrapWidth = room.x + 1;
    const GuiAlignment alignment = style.Alignment;
    const Vec2 centred(alignment == GuiAlignment::UpperCentre || alignment == GuiAlignment::MiddleCentre,
                       alignment == GuiAlignment::MiddleLeft || alignment == GuiAlignment::MiddleCentre);
    // The flags act as 0 or 1 on each axis: with room for 100 and a text 60 wide, centring shifts
    // it by 20, and otherwise by nothing.
    const Vec2 corner = area.Min() + padding + centred * (room - TextSize(text, style.FontSize, wrapWidth)) / 2.f;

    const auto write = [&](Vec2 at, Color color) {
        list.AddText(nullptr, style.FontSize, ToImGui(at), ToImGui(color), text.c_str(), nullptr, wrapWidth);
    };
    write(corner + Vec2(1, 1), Color::Black().WithAlpha(0.6f * style.TextColor.a));
    write(corner, style.TextColor);
}

/// What the list has gained since it had so many vertices and indices.
TriangleBatch Harvest(const ImDrawList& list, int firstVertex, int firstIndex) {
    TriangleBatch batch;
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        const ImDrawVert& vertex = list.VtxBuffer[i];
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        batch.Vertices.push_back(
            {{vertex.pos.x, vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y}, {color.x, color.y, color.z, color.w}});
    }
    // ImGui's indices count from the start of its list, the batch's from its own first vertex:
    // with 40 vertices before it, 42 becomes 2.
    for (int i = firstIndex; i < list.IdxBuffer.Size; ++i)
        batch.Indices.push_back(static_cast<ImDrawIdx>(list.IdxBuffer[i] - firstVertex));
    return batch;
}

}  // namespace

GuiSystem::GuiSystem() = default;

GuiSystem::~GuiSystem() {
    if (context_) ImGui::DestroyContext(context_);
}

void GuiSystem::CreateContext() {
    std::string font = Content::Current().ReadFile("fonts/Quicksand-Bold.ttf");
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImFontConfig config;
    // The font's bytes belong to the local string, so ImGui must not free them. The atlas is built
    // below, while the string is still alive.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 1;
    io.Fonts->TexGlyphPadding = 4;
    io.Fonts->AddFontFromMemoryTTF(font.data(), static_cast<int>(font.size()), kAtlasFontSize, &config);

    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&coverage, &width, &height);
    Bitmap pixels(width, height);
    for (int y = 0; y < height; ++y) {
        // White with the coverage as alpha, so that the vertex colour alone decides the colour.
        // The atlas also holds ImGui's white pixel, which lets filled rectangles share this
        // picture with the text.
        for (int x = 0; x < width; ++x) pixels.At(x, y) = {255, 255, 255, coverage[y * width + x]};
    }
    atlas_ = std::make_shared<Texture>(std::move(pixels));
    atlas_->Mipmaps = true;
}

void GuiSystem::Wake() {
    // Opens the ImGui frame on the first need, so a frame without text controls opens none. What
    // is begun and pushed here is closed in Run at GuiEnd.
    if (std::exchange(awake_, true)) return;
    if (!context_) CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ToImGui(Screen::Size());
    io.DeltaTime = kFrameSeconds;

    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs);
    ImGui::PushClipRect({0, 0}, io.DisplaySize, false);
}

void GuiSystem::Run(Stage stage) {
    if (stage == Stage::GuiBegin) {
        drawn_.clear();
        items_.clear();
        pens.assign(1, {});
        columnBottom = 0;
    }
    if (stage != Stage::GuiEnd) return;
    // Done after the controls have run, so that Widget can still match a release to its press. A
    // press released elsewhere is forgotten here.
    if (!Input::Held(Key::MouseLeft)) pressed_.reset();
    if (!std::exchange(awake_, false)) return;
    ImGui::PopClipRect();
    ImGui::End();
    ImGui::EndFrame();
}

bool GuiSystem::ControlAt(Vec2 screenPoint) const {
    const Vec2 point{screenPoint.x, Screen::Size().y - screenPoint.y};
    return std::ranges::any_of(items_, [&](const Item& item) { return item.isControl && item.area.Contains(point); });
}

// Applies the pen to the batch: tint, half the alpha when disabled, and the turn, which comes
// before the flip because it is meant for y running down. The recorded items stay unturned.
void GuiSystem::Add(TriangleBatch batch) {
    const Pen& pen = pens.back();
    const Color tint = pen.tint * Color::White().WithAlpha(pen.enabled ? 1 : 0.5f);
    for (BatchVertex& vertex : batch.Vertices) {
        const Vec4 turned = pen.turn * Vec4(vertex.Position, 1);
        vertex.Position = {turned.x, Screen::Size().y - turned.y, 0};
        vertex.Tint = vertex.Tint * tint;
    }
    drawn_.push_back({std::move(batch), pen.depth});
}

void GuiSystem::DrawOverlay(OverlayQueue& queue) {
    for (const auto& [batch, depth] : drawn_) queue.Add(batch, kOverAllUi - depth);
}

Vec2 GuiSystem::Measure(std::string_view text, const GuiStyle& style) {
    Wake();
    // Adds padding on both sides: at a font size of 20 that is 20 to the width and 10 to the
    // height.
    return TextSize(Shown(text, style), style.FontSize, 0) + 2.f * kPadding * style.FontSize;
}

// A control is known between frames by its top left corner, so one that moves while held loses its
// press. A click needs the press to have begun on it and the pointer to be over it when the touch
// is lifted.
bool GuiSystem::Widget(Rect area, std::string_view text, const GuiStyle& style, bool isControl, bool down) {
    Wake();
    if (style.FixedWidth > 0) area.width = style.FixedWidth;
    if (style.FixedHeight > 0) area.height = style.FixedHeight;
    const std::string shown = Shown(text, style);
    const bool answers = isControl && pens.back().enabled && area.width > 0 && area.height > 0;
    items_.push_back({shown, area, answers});

    bool clicked = false;
    Color ground = style.Background;
    if (answers) {
        const bool under = area.Contains(Pointer());
        // The first control to claim a press keeps it, so where two overlap, the one called
        // earlier answers.
        if (under && !pressed_ && Input::Pressed(Key::MouseLeft)) pressed_ = area.Min();
        const bool held = pressed_ == area.Min();
        clicked = held && under && WasLifted();
        if (clicked) pressed_.reset();
        down |= held;
        if (under) ground = Lerp(ground, Color::White(), 0.15f);
    }

    ImDrawList& list = *ImGui::GetWindowDrawList();
    // Marks the ends of the list before drawing, so that Harvest takes this control's geometry
    // alone.
    const int firstVertex = list.VtxBuffer.Size;
    const int firstIndex = list.IdxBuffer.Size;
    list.AddRectFilled(ToImGui(area.Min()), ToImGui(area.Max()), ToImGui(Shaded(ground, down ? 0.7f : 1)),
                       kRounding * style.FontSize);
    DrawText(list, area, shown, style);
    TriangleBatch batch = Harvest(list, firstVertex, firstIndex);
    batch.Picture = atlas_;
    Add(std::move(batch));
    return clicked;
}

}  // namespace hoplark
