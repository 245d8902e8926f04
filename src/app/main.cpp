/*
 * Runs the game in a window: main parses the options, and Play builds the Game, opens the window
 * and the sound, and then loops until the world asks to quit. Each pass reads the window's events
 * and asks the pacer how many game frames are due, then runs those and draws one picture, or
 * sleeps if there are none.
 */
#include <fmt/format.h>

#include <thread>

#include "app/FramePacer.h"
#include "app/Game.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventPump.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"

namespace hoplark {
namespace {

void Play(const GameOptions& options) {
    Game game(options);
    Window& window = game.world.Install<Window>("Hoplark", options.width, options.height);
    // Replaces the size that Game's constructor set from the options, as the window's size in
    // pixels can differ from the one asked for.
    Screen::Resize(window.PixelSize().x, window.PixelSize().y);
    game.platform.device.SetGraphics(window.Facts());
    Audio::OpenDevice();
    game.Begin();

    FramePacer pacer;
    auto before = std::chrono::steady_clock::now();
    auto lastPicture = before;
    while (!game.world.QuitRequested()) {
        PumpWindowEvents(game.world);
        const auto now = std::chrono::steady_clock::now();
        // `before` moves on at every pass, even one without a frame, because the pacer itself
        // keeps the fraction still owed.
        const int frames = pacer.FramesDue(now - std::exchange(before, now));
        if (frames == 0) {
            std::this_thread::sleep_for(pacer.UntilNextFrame());
            continue;
        }
        // `lastPicture` moves on only when a picture is drawn, so this measures pictures and not
        // passes of the loop.
        game.world.Clock().PicturesPerSecond =
            1 / std::chrono::duration<float>(now - std::exchange(lastPicture, now)).count();
        for (int i = 0; i < frames; ++i) game.RunFrame();
        Graphics::Draw();
        window.Present();
        window.Grant(Screen::Wishes());
    }
}

}  // namespace
}  // namespace hoplark

int main(int argc, char** argv) {
    using namespace hoplark;
    try {
        const CommandLine line = CommandLine::Parse(Program::Game, argc, argv);
        if (!line.helpShown) Play(line.game);
        return 0;
    } catch (const std::exception& error) {
        // Errors from the options, the set-up and the running game all end up here, as one message
        // and exit code 1.
        fmt::print(stderr, "hoplark: {}\n", error.what());
        return 1;
    }
}
