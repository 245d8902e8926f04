/*
 * Checks the logging base class through an empty subclass, and the styles of the on-screen
 * console. Messages are read back from the test's log, failed assertions from the exception they
 * throw. The console part sets a screen size first, since the button sizes follow from it.
 */
#include "core/logging/DebugBehaviour.h"

#include "core/CoreTest.h"
#include "core/logging/GuiSettings.h"
#include "engine/input/Screen.h"

namespace hoplark {
namespace {

using namespace testing;

// Empty on purpose: the name Parrot in the messages must come from the type itself.
struct Parrot : DebugBehaviour {};

using DebugBehaviourTest = CoreTest;

TEST_F(DebugBehaviourTest, ChattersOnlyWithItsSwitchOnButAlwaysComplains) {
    Register<Parrot>();
    Load("[{name: Quiet, Parrot: {}}, {name: Loud, Parrot: {_showDebug: true}}]");
    On<Parrot>("Loud").DebugLog("hello");
    const Parrot& quiet = On<Parrot>("Quiet");
    // Quiet has its switch off, so this line is dropped, while its warning and its error below
    // still reach the log.
    quiet.DebugLog("psst");
    quiet.DebugLogWarning("careful");
    quiet.DebugLogException(std::runtime_error("ouch"));
    EXPECT_THAT(log.Text(),
                AllOf(HasSubstr("Parrot : hello"), HasSubstr("warning: Parrot : careful"),
                      HasSubstr("error: Parrot : ouch"), Not(HasSubstr("psst")), Not(HasSubstr("is thrown"))));
}

TEST_F(DebugBehaviourTest, AFailedAssertionNamesTheClass) {
    Register<Parrot>();
    Load("[{name: Quiet, Parrot: {}}]");
    const Parrot& parrot = On<Parrot>("Quiet");
    EXPECT_NO_THROW(parrot.Assert(true, "fine"));
    // Without a message the text is the bare class name, with no colon left hanging behind it.
    for (const auto& [message, expected] : {std::pair{"", "Parrot"}, std::pair{"no seed", "Parrot : no seed"}}) {
        try {
            parrot.Assert(false, message);
            ADD_FAILURE() << "no error for " << expected;
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), expected);
        }
    }
}

TEST_F(DebugBehaviourTest, TheConsoleStylesAreTheSkinsResizedForTheScreen) {
    // The size has to be set before ResizeButtons reads it. Buttons come to a fifth of the screen
    // each way: 1280 / 5 = 256 and 720 / 5 = 144.
    Screen::Resize(1280, 720);
    GuiSettings console;
    console.ResizeButtons();
    const GuiStyle& button = console.ButtonStyle();
    EXPECT_EQ(button.FixedWidth, 256);
    EXPECT_EQ(button.FixedHeight, 144);
    EXPECT_EQ(button.FontSize, 20);
    EXPECT_TRUE(console.ConsoleTextStyle().RichText && console.ConsoleTextStyle().FontSize == 30);
    EXPECT_EQ(console.VerticalScrollbarStyle().FixedWidth, 60);

    // The style is handed out by reference, so this change sticks only until WindowStyle is called
    // again. The same call picks up the new font size without another ResizeButtons.
    console.WindowStyle().Alignment = GuiAlignment::MiddleLeft;
    console.buttonFontSize = 24;
    EXPECT_EQ(console.WindowStyle().Alignment, GuiAlignment::UpperCentre) << "the window is set on every use";
    EXPECT_EQ(console.WindowStyle().FontSize, 24);
}

}  // namespace
}  // namespace hoplark
