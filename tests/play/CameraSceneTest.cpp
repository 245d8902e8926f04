/*
 * Follows a player by taps from the lobby to the AR scene and back, with a picture file in place
 * of a live camera. SetUp writes a slanted view of the printed poster to that file, and a test may
 * overwrite it before Open. AskLooky then walks to Looky and answers the questions towards the
 * photo camera or the code scanner. From there the shared waits tell when the jumper stands on the
 * poster and when the controls can be tapped, which has to come before BackToTheLobby.
 */
#include <set>

#include "core/files/StreamingAssetsManager.h"
#include "engine/ui/controls/Button.h"
#include "platform/Files.h"
#include "platform/ShareSheet.h"
#include "play/LobbyVisit.h"
#include "social/ar/ARInteraction.h"
#include "support/CameraPictures.h"

namespace hoplark {
namespace {

/// Where the build renders the printed targets' pictures.
std::filesystem::path PosterPicture() {
    // The path starts from the running program, not the working directory: a binary at
    // /build/tests/play looks in /build/generated/pictures/ar. The link in /proc makes this work
    // on Linux only.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "generated/pictures/ar" /
           "HoplarkPoster.png";
}

/// The poster lying on a table, as a camera held over it at a slant sees it.
Bitmap PosterOnATable() {
    const std::optional<Bitmap> poster = Bitmap::Decode(Files::Read(PosterPicture()));
    // Without a readable poster the camera still gets a picture of the same size, showing the bare
    // table colour, so SetUp has something to write.
    if (!poster) return Bitmap(1280, 720, {184, 154, 120, 255});
    return PhotographInColour(*poster, {.tiltDegrees = 40, .side = 0.85f, .width = 1280, .height = 720},
                              {184, 154, 120, 255});
}

constexpr const char* kHint = "Point me at a Hoplark picture!";

/// A player asks Looky in the lobby for the magic camera, by taps alone.
class CameraScene : public LobbyVisit {
protected:
    void SetUp() override {
        cameraFile = pictures.Path() / "table.png";
        Files::Replace(cameraFile, PosterOnATable().EncodePng());
    }

    // Holds table.png, the file that cameraFile names, for as long as the fixture lives.
    TempFolder pictures;

    /// From anywhere in the lobby to Looky's question of which camera it shall be.
    void AskLooky(const char* answer) {
        WalkTo(Point("AR").WalkPosition, 1.5f);
        Picture("camera-corner.png");
        driver->Tap("TalkAR");
        driver->WaitForText("My camera does magic.");
        driver->Wait(1);
        Picture("camera-looky.png");
        driver->Tap("ButtonNext");
        driver->WaitForText("Do you want to see your jumper in your own room?");
        // Compared as a string_view, since == on two char pointers would compare addresses. Any
        // answer other than "photo" takes the road to the code scanner.
        if (std::string_view(answer) == "photo") {
            driver->Tap("ButtonYes");
        } else {
            driver->Tap("ButtonNo");
            driver->WaitForText("Do you have a code card?");
            driver->Tap("ButtonYes");
        }
        // The last line differs by road, so this wait also proves that the answers led to the
        // right camera. Both roads then end in the AR scene.
        driver->WaitForText(answer == std::string_view("photo") ? "Say cheese!" : "Hold it nice and still.");
        driver->Tap("ButtonNext");
        driver->WaitForScene("AR");
    }

    /// The hint asks for a picture until the jumper stands on it, then flies away.
    void WaitForTheJumperOnThePoster() {
        driver->WaitForText(kHint);
        // The hint has to be seen first: a wait for its absence alone would pass at once in a
        // scene that has not shown it yet.
        driver->WaitUntil([this] { return !driver->Shows(kHint); }, "the jumper on the poster");
    }
    // The photo camera offers "Menu" and the code scanner does not, so this also marks the change
    // from one to the other.
    void WaitForTheCamerasControls() {
        driver->WaitUntil([this] { return driver->Offers("Menu"); }, "the camera's controls");
    }

    // Needs "Menu" on offer, so callers wait for the controls or the jumper first. Looky's
    // question at the end shows that the lobby knows where the player comes from.
    void BackToTheLobby() {
        driver->Tap("Menu");
        driver->Tap("Home");
        driver->WaitForScene("Lobby");
        driver->WaitForText("Did you say cheese?");
    }
};

TEST_F(CameraScene, APlayerTakesAPhotoOfTheJumperOnThePosterSharesItAndGoesBackToLooky) {
    Open();
    AskLooky("photo");
    WaitForTheJumperOnThePoster();
    driver->Wait(1);
    Picture("camera-jumper.png");
    driver->Tap("SnapShot");
    driver->WaitForText("Share");
    driver->Wait(1);
    Picture("camera-photo.png");
    const std::filesystem::path photo = dataFolder.Path() / ARInteraction::kPhotoFile;
    ASSERT_TRUE(std::filesystem::exists(photo));
    const std::optional<Bitmap> saved = Bitmap::Decode(Files::Read(photo));
    // Stops the test here if the photo does not decode, because the next lines dereference it.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 1280);
    EXPECT_EQ(saved->Height(), 720);

    driver->Tap("Share");
    driver->Wait(0.5f);
    const std::vector<ShareSheet::Shared> shared = ShareSheet::Current().SharedFiles();
    // An assertion and not an expectation, since the next line reads the first element.
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(std::filesystem::path(shared[0].path), photo);

    driver->Tap("Again");
    // "Again" leaves the photo for the live camera, and the menu can only be tapped once its
    // controls are back.
    WaitForTheCamerasControls();
    BackToTheLobby();
    Picture("camera-back.png");
    // The same 1.5 that AskLooky walks to, measured from the same point.
    EXPECT_LT(Distance(Avatar().Position(), Point("AR").WalkPosition->Position()), 1.5f) << "by Looky again";
}

TEST_F(CameraScene, APlayerOpensTheCodeScannerAndLeavesItForThePhotoCamera) {
    Open();
    AskLooky("code");
    driver->WaitForText("Point the camera at a QR code!");
    driver->Wait(1);
    Picture("camera-codes.png");
    EXPECT_FALSE(driver->Offers("Menu"));
    // The scene plays the sounds of its own controls: the buttons add none, so each press sounds once.
    const std::set<std::string_view> sounding = {"Menu", "Close", "NextFocus", "ScanCode", "Quit", "SnapShot"};
    std::set<std::string_view> seen;
    for (const Ref<Button>& button : Scenes::FindAll<Button>(Include::Inactive)) {
        if (!sounding.contains(button->Owner().Name())) continue;
        seen.insert(button->Owner().Name());
        EXPECT_FALSE(button->Sound) << button->Owner().Name();
    }
    // The loop skips names that are not in the list, so a missing or renamed button would go
    // unchecked. Comparing the two sets makes that fail.
    EXPECT_EQ(seen, sounding);
    driver->Tap("Quit");
    WaitForTheCamerasControls();
    WaitForTheJumperOnThePoster();
    BackToTheLobby();
}

TEST_F(CameraScene, APlayerGoesFromTheCameraToTheDressingRoomAndTheLobbyWelcomesThemBackFromIt) {
    Open();
    AskLooky("photo");
    WaitForTheCamerasControls();
    driver->Tap("Menu");
    driver->Tap("Dress up");
    driver->WaitForScene("Customization");
    driver->WaitUntil([this] { return driver->Offers("Done"); }, "the dressing room");
    driver->Tap("Done");
    driver->WaitForScene("Lobby");
    // The lobby walks the avatar out of the dressing room and gives it back, and Looky asks nothing.
    driver->WaitUntil(
        [] {
            // Both parts are needed: the avatar may come near the point while the lobby is still
            // walking it there.
            return Distance(Avatar().Position(), Point("CustomizationLeave").WalkPosition->Position()) < 1 &&
                   Avatar().Get<LobbyCharacterController>()->IsControllable();
        },
        "the way back from the dressing room");
    // Gives a late question a second to appear, so that its absence below means something.
    driver->Wait(1);
    Picture("camera-dressed.png");
    EXPECT_FALSE(driver->Shows("Did you say cheese?"));
}

TEST_F(CameraScene, WithoutACameraLookySaysSoAndThePlayerGoesBackToThePark) {
    // Overwrites the table that SetUp wrote, and does so before Open, so the game finds bytes that
    // are no image from the start.
    Files::Replace(cameraFile, "no picture at all");
    Open();
    AskLooky("photo");
    driver->WaitForText("Looky can't find a camera.");
    driver->Wait(1);
    Picture("camera-none.png");
    EXPECT_FALSE(driver->Shows(kHint)) << "nothing to point";
    // This way out is the notice's own "Back", not the menu that BackToTheLobby goes through.
    driver->Tap("Back");
    driver->WaitForScene("Lobby");
    driver->WaitForText("Did you say cheese?");
}

}  // namespace
}  // namespace hoplark
