/*
 * Draws shapes, text and lines with the debug drawing code and compares the results with expected
 * pixels, rectangles or points. Texture shapes are turned into rows of characters by Art, while
 * screen shapes are drawn from a GUI hook and read back after a frame has run. Several cases reach
 * past an edge or have no length, to pin down clipping and degenerate input.
 */
#include "core/drawing/Drawing.h"

#include "core/drawing/LinePiece.h"
#include "core/drawing/Texture2DExtensions.h"
#include "core/logging/GuiSettings.h"
#include "engine/render/Texture.h"
#include "support/GuiHook.h"

namespace hoplark {
namespace {

namespace Pixels = Texture2DExtensions;
using DebugDrawing = WorldTest;

constexpr Color kInk = Color::Black();

/// The rows from the top, "#" for a pixel that is mostly covered.
std::string Art(const Texture& texture) {
    std::string art;
    // Row 0 is the bottom of the texture, so the first group in a picture below is y = 4.
    for (int y = texture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < texture.Width(); ++x) art += texture.GetPixel(x, y).a > 0.5f ? '#' : '.';
        art += y > 0 ? " " : "";
    }
    return art;
}

TEST_F(DebugDrawing, ShapesSetExactlyTheirPixels) {
    const std::pair<std::function<void(Texture&)>, const char*> cases[] = {
        {[](Texture& t) {
             // Columns -2 to 1 and rows 3 to 11 are asked for; clipping leaves columns 0 and 1 of
             // rows 3 and 4.
             Pixels::FillRect(t, {-2, 3, 4, 9}, kInk);
         },
         "##.... ##.... ...... ...... ......"},
        {[](Texture& t) {
             Pixels::DrawRect(t, {2, 2, 4, 3}, kInk);
         },
         "..###. ..#..# ..#### ...... ......"},
        {[](Texture& t) {
             // Both ends are included: six columns over three rows give two pixels to a row.
             Pixels::DrawLine(t, {5, 2}, {0, 0}, kInk);
         },
         "...... ...... ....## ..##.. ##...."},
        {[](Texture& t) {
             Pixels::DrawLine(t, {0, 9}, {0, 3}, kInk);
         },
         "#..... #..... ...... ...... ......"},
        {[](Texture& t) {
             Pixels::DrawCircle(t, {2, 2}, 1, kInk);
         },
         "...... .###.. .#.#.. .###.. ......"},
        {[](Texture& t) {
             Pixels::DrawCircle(t, {2, 2}, 2, kInk);
         },
         ".###.. #...#. #...#. #...#. .###.."},
        {[](Texture& t) {
             Pixels::FillCircle(t, {2, 2}, 2, kInk);
         },
         "...... ..#... .###.. .###.. ..#..."},
        {[](Texture& t) {
             // Three points give three sides, as the last is joined back to the first by the
             // diagonal.
             Pixels::DrawPolyline(t, std::array<Vec2, 3>{{{0, 0}, {3, 0}, {3, 3}}}, kInk);
         },
         "...... ...#.. ..##.. .#.#.. ####.."},
    };
    for (const auto& [draw, art] : cases) {
        Texture texture(Bitmap(6, 5));
        draw(texture);
        EXPECT_EQ(Art(texture), art);
    }
}

TEST_F(DebugDrawing, TextComesWholeFromTheGlyphSheets) {
    for (const bool big : {false, true}) {
        // Ink that stays within the measured box is the same ink as on a page with room to spare.
        const auto ink = [&](Vec2 margin) {
            const Vec2 size = Pixels::MeasureString("Jumpé", big, 1).Size() + 2.f * margin;
            Texture texture(Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)));
            Pixels::DrawString(texture, "Jumpé", margin, kInk, big, 1, true);
            return std::ranges::count(Art(texture), '#');
        };
        // Keeps the next check from passing on two empty pages.
        EXPECT_GT(ink(Vec2(0)), 40);
        EXPECT_EQ(ink(Vec2(0)), ink(Vec2(20)));
    }
    EXPECT_EQ(Pixels::MeasureString("abç", false, 1), (Rect{0, 0, 21, 17}));
}

TEST_F(DebugDrawing, ScreenShapesCoverTheirRectanglesInTheirOwnColours) {
    GuiHook::Add([] {
        Drawing::DrawLine({10, 10}, {20, 10}, Color::White());
        Drawing::DrawLine({10, 10}, {10, 20}, kInk);
        Drawing::FillRectangle({0, 0, 40, 10}, kInk, {10, 0, 20, 10});
        // The dot spans y from 92 to 108, and the clip's edge at 104 cuts its height from 16 to
        // 12.
        Drawing::DrawDot({100, 100}, {0, 0, 500, 104});
        Drawing::DrawText("Hi", {5, 5}, kInk);
        // A line without length or width must be accepted; it comes last, behind the five shapes
        // compared by index.
        Drawing::DrawLine({7, 7}, {7, 7}, kInk, 0);
    });
    RunFrames();
    const GuiPicture picture;
    const Rect expected[] = {{10, 10, 10, 1}, {9.5f, 10, 1, 10}, {0, 0, 30, 10}, {93, 92, 16, 12}, {5, 5, 12, 17}};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(picture.shapes.at(i).box, expected[i]);
    EXPECT_EQ(picture.shapes[0].tint, Color::White());
    EXPECT_EQ(picture.shapes[1].tint, kInk);
}

TEST_F(DebugDrawing, LinePiecesStretchAndMeet) {
    LinePiece piece({0, 0, 0}, {1, 0, 0});
    // The start stays put, so B moves to (3, 0, 0).
    piece.SetLength(3);
    // The ray counts as an endless line: its nearest point, at z = 0, lies behind its start at z =
    // 5.
    EXPECT_EQ(LinePiece::ShortestLineBetween(piece, Ray{{0, 1, 5}, kForward}).ToString(),
              "LinePiece from (0.0, 0.0, 0.0) to (0.0, 1.0, 0.0)");
    // Parallel lines are equally close everywhere, so the point opposite the piece's start is
    // taken.
    EXPECT_THAT(LinePiece::ShortestLineBetween(piece, Ray{{7, 1, 0}, kRight}).B, IsNear(Vec3(0, 1, 0)));
    piece.SetDirection({0, 2, 0});
    // The direction is not normalised: the length of 3 times (0, 2, 0) puts B at y = 6.
    EXPECT_EQ(piece.B, Vec3(0, 6, 0));
}

TEST_F(DebugDrawing, ConsoleButtonsAreSizedByTheScreen) {
    GuiSettings settings;
    settings.ResizeButtons();
    // The empty rectangle leaves the size to the style, so the area found below is the one
    // ResizeButtons chose.
    GuiHook::Add([&] { Gui::Button({}, "Clear", settings.ButtonStyle()); });
    RunFrames();
    EXPECT_EQ(world.Service<GuiSystem>().Items().at(0).area, (Rect{0, 0, 256, 144}));
}

}  // namespace
}  // namespace hoplark
