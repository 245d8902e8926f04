// The buttons of the memory game, drawn on the screen's top layer: the difficulties at the start, "Restart" at the end.
#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/input/Screen.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "games/larkmansays/LarkManSaysGameLogic.h"

namespace hoplark {
namespace {

/// The screen height at which `bSize` and the style's font are as written.
constexpr float kReferenceHeight = 720;
/// The button's lip below it, and its rim, as shares of its height.
constexpr float kLip = 0.12f;
constexpr float kRim = 0.06f;

struct Choice {
    const char* text;
    GameDifficulty difficulty;
    float rows;  ///< button heights below the middle
    const char* colour;
};

constexpr Choice kChoices[] = {
    {"Easy", GameDifficulty::Easy, -1.5f, "lime"},
    {"Medium", GameDifficulty::Medium, 0, "sunflower"},
    {"Hard", GameDifficulty::Hard, 1.5f, "coral"},
};

Color Palette(std::string_view name) {
    return Content::Current().ParseColor(name).value_or(Color::White());
}

}  // namespace

bool LarkManSaysFieldLogic::KitButton(Rect area, std::string_view text, Color colour) {
    // A darker lip and a cream rim under the face, as the kit's buttons have.
    const float lip = area.height * kLip, rim = area.height * kRim;
    GuiStyle plate{.Background = Palette("navy 45%")};
    Gui::Label({area.x, area.y + lip, area.width, area.height}, "", plate);
    plate.Background = Palette("cream-light");
    Gui::Label({area.x - rim, area.y - rim, area.width + 2 * rim, area.height + 2 * rim}, "", plate);
    GuiStyle face = buttonStyle;
    face.Background = colour;
    face.Alignment = GuiAlignment::MiddleCentre;
    face.FontSize = buttonStyle.FontSize * Screen::Size().y / kReferenceHeight;
    const bool pressed = Gui::Button(area, text, face);
    if (pressed) Audio::PlayControlSound(buttonSound);
    return pressed;
}

void LarkManSaysFieldLogic::OnGui() {
    const Ref<LarkManSaysGameLogic> game = Game();
    // The pause menu lies over the game: its buttons are neither drawn nor pressed under it.
    if (game && game->IsPaused()) return;
    // "Restart" gives way to the end screen's own buttons once that is up.
    const bool restart = gameOver && !(game && game->HasSendPlayerStats);
    if (!selection && !restart) return;
    const Vec2 screen = Screen::Size();
    const Vec2 size = bSize * (screen.y / kReferenceHeight);
    const float left = (screen.x - size.x) / 2;
    const float middle = screen.y / 2 - size.y / 2;
    if (selection) {
        for (const Choice& choice : kChoices) {
            const Rect area{left, middle + choice.rows * size.y, size.x, size.y};
            if (KitButton(area, choice.text, Palette(choice.colour))) ChooseDifficulty(choice.difficulty);
        }
    }
    if (restart && KitButton({left, middle, size.x, size.y}, "Restart", Palette("teal"))) Restart();
}

}  // namespace hoplark
