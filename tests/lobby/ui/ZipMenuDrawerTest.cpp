#include "economy/EconomyTypes.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyTest.h"
#include "minigame/MiniGameTypes.h"

namespace hoplark {
namespace {

/// The lobby's zip menu of the content, alone on a screen.
struct ZipMenuDrawerTest : LobbyTest {
    /// The drawer shows the player's balances and level as the locker does.
    ZipMenuDrawerTest() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterMiniGameTypes(TypeRegistry::Current());
    }

    void Open() {
        Show(R"(
- {name: Messenger, UIMessenger: {}, UILogic: {}, UIManager: {}}
- {name: Zip, template: lobby/ZipMenu, with: {ui: Messenger}}
)");
        RunSeconds(0.5f);
    }
    static Animator& Menu() { return *Named("Zip").Get<Animator>(); }
    static bool DrawerShown() { return Named("Zip").At("Drawer")->IsActive(); }
    /// Whether the drawer showed at any frame of the next `seconds`.
    bool DrawerShowsWithin(float seconds) {
        bool shown = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            RunFrames();
            shown = shown || DrawerShown();
        }
        return shown;
    }
};

TEST_F(ZipMenuDrawerTest, AClosedDrawerStaysShutWhileTheMenuGoesAwayForAPanelAndComesBack) {
    Open();
    ASSERT_FALSE(DrawerShown());
    Menu().Play("ZipMenuDisAppear");
    EXPECT_FALSE(DrawerShowsWithin(0.5f)) << "as the vendor or the ranking board opens";
    EXPECT_FALSE(Named("Zip").At("Tab")->IsActive());
    Menu().Play("ZipMenuAppear");
    EXPECT_FALSE(DrawerShowsWithin(0.5f));
    EXPECT_TRUE(Named("Zip").At("Tab")->IsActive());

    // An open drawer slides away as before.
    Menu().Play("ZipMenuOpen");
    RunSeconds(0.5f);
    ASSERT_TRUE(DrawerShown());
    Menu().Play("ZipMenuCloseAndHide");
    RunSeconds(0.5f);
    EXPECT_FALSE(DrawerShown());
}

}  // namespace
}  // namespace hoplark
