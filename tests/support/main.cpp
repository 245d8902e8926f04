#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Whatever a test forgets, it reaches no display, no sound card and no player's data.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("XDG_DATA_HOME", "/dev/null", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
