/*
 * Plays the lobby's own screen by taps: the dialogue box, the zip menu, the settings and the help
 * desk that the menu leads to. A test taps a button, waits for a text or for some time to pass,
 * and then reads which nodes are active and what is shown. Two of the tests also listen: they call
 * OpenLoopback before their first Peak, which then measures the sound of one action at a time.
 */
#include <filesystem>

#include "core/audio/SoundPoolManager.h"
#include "core/audio/speech/VoiceHandler.h"
#include "economy/currency/LarkBucksOverlayGUI.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/ui/text/Label.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "platform/StoredSettings.h"
#include "play/CheckInTaps.h"
#include "play/LobbyVisit.h"

namespace hoplark {
namespace {

constexpr int kSampleDialogue = 90;
constexpr float kHeard = 0.02f;

/// The lobby's screen, played by taps on its buttons.
struct LobbyUi : LobbyVisit {
    /// The lobby as it opens, before the player checks in.
    Driver& Open() {
        // Hides LobbyVisit's Open, so a test here starts with the check-in still to do and calls
        // CheckInAsNewPlayer itself when it needs the zip menu.
        Driver& game = Enter();
        game.Wait(1);
        return game;
    }
    static UIManager& Manager() { return *Named("UI").Get<UIManager>(); }
    static std::string Line() { return Named("UI").Get<UIManager>()->DialogueContent->ShownText(); }
    static bool Active(std::string_view name) { return Named(name).IsActive(); }

    /// The loudest sample while `play` goes on.
    float Peak(const std::function<void()>& play) {
        // The first TakeMix throws away what was mixed earlier, so that only the sound made during
        // play counts. Samples (0.01, -0.3) and (0.1, 0.2) give a peak of 0.3; an empty mix gives
        // 0, which fails against kHeard.
        Audio::TakeMix();
        play();
        float peak = 0;
        for (const Vec2& sample : Audio::TakeMix()) peak = std::max({peak, std::abs(sample.x), std::abs(sample.y)});
        return peak;
    }
};

TEST_F(LobbyUi, ADialogueIsTypedOutAndBabbledAndItsButtonsTakeThePlayerThroughEveryBranch) {
    Open();
    Audio::OpenLoopback();
    // The lobby's flow starts a character's dialogue; here the test starts the sample in its place.
    EXPECT_GT(Peak([&] {
                  Manager().StartDialogueInPlace(kSampleDialogue, 0);
                  // The wait is part of what is measured: it gives the box time to type and
                  // babble.
                  driver->Wait(0.3f);
              }),
              kHeard)
        << "the box opens, types and babbles";
    // The whole line is over 90 characters long, so fewer than 40 at this point shows that it is
    // being typed rather than put up at once.
    EXPECT_LT(Line().size(), 40u) << "still typing: " << Line();
    driver->Wait(2);
    EXPECT_EQ(Line(),
              "Hi Jumper! I'm Hopper. Welcome to the park, where the floor is bouncy and the snacks are crunchy!");
    EXPECT_TRUE(Active("ButtonNext"));
    EXPECT_FALSE(Active("ButtonYes"));
    EXPECT_FALSE(Active("Tab")) << "the zip menu is away while a character talks";
    Picture("lobby-dialogue-line.png");

    EXPECT_GT(Peak([&] { driver->Tap("Next"); }), kHeard) << "the button answers";
    driver->Wait(1.5f);
    EXPECT_EQ(Line(), "Do you like jumping?");
    EXPECT_TRUE(Active("ButtonYes"));
    EXPECT_TRUE(Active("ButtonNo"));
    EXPECT_FALSE(Active("ButtonNext"));
    Picture("lobby-dialogue-choices.png");

    // Answering No leads back to the same question, so one run covers both answers.
    driver->Tap("No");
    driver->WaitForText("Not even a tiny hop?");
    driver->Tap("Next");
    driver->WaitForText("Do you like jumping?");
    driver->Tap("Yes");
    driver->WaitForText("Me too!");
    driver->Tap("Next");
    // After the wait the dialogue goes on by itself, and the box shows the line that follows.
    driver->WaitForText("Off you go, and have fun!");
    EXPECT_TRUE(Active("ButtonNext"));
    driver->Tap("Next");
    driver->Wait(1);
    EXPECT_FALSE(Manager().IsDialogueActive());
    EXPECT_FALSE(Active("Box"));
    EXPECT_TRUE(Active("Tab")) << "the zip menu comes back";
}

TEST_F(LobbyUi, AHostTalksInAVoiceOfTheirOwnWithATalkingFaceThatGoesBackToItsLookAfterTheLine) {
    Open();
    driver->WaitForText("the bounciest place in town!");
    Animator& face = *Named("CheckInClerk").At("Holder/Model/Head")->Get<Animator>();
    const VoiceHandler& voices = *VoiceHandler::GetInstance();
    // Checked straight after the text appears, because the face and the tone both go back once the
    // clerk has finished.
    EXPECT_TRUE(face.CurrentState().IsName("Talking"));
    EXPECT_FLOAT_EQ(voices.DefaultVoiceTone.Pitch, 1.15f) << "the clerk's own tone";
    driver->Wait(4);
    EXPECT_TRUE(face.CurrentState().IsName("Happy")) << "her face as it was before she spoke";
    // The tone belongs to the one shared VoiceHandler, so a pitch left at 1.15 would still be set
    // after the clerk's line.
    EXPECT_FLOAT_EQ(voices.DefaultVoiceTone.Pitch, 1);
}

TEST_F(LobbyUi, WithoutAHomeParkTheZipMenuHasNoParkPanelAndSendsThePlayerToTheHelpDeskForOne) {
    Open();
    CheckInAsNewPlayer(*driver, "Pia", "Not now");
    driver->Wait(1);
    WaitForTheNews(*driver);
    driver->Tap("Open");
    driver->Wait(1);
    EXPECT_FALSE(driver->Shows("About the park")) << "its texts would all be empty";
    // The same button serves both cases: here, without a park, the help desk offers to pick one;
    // in the next test, with a park, it goes on to the name.
    driver->Tap("My home park");
    driver->WaitForText("I also eat cookies.");
    driver->Tap("Next");
    driver->WaitForText("You have no home park yet. Shall we pick one?");
    driver->Tap("Yes");
    driver->Tap("Hoplark Mile High");
    driver->WaitForText("Your park is happy to have you.");
    driver->Tap("Next");
    driver->WaitForText("Do you want a new name?");
    driver->Tap("No");
    // The offers are turned down to end the dialogue, as the zip menu stays away while a character
    // talks.
    DeclineTheHelpDesksOffers(*driver);
    driver->Tap("Open");
    driver->Wait(1);
    EXPECT_TRUE(driver->Shows("About the park"));
    Picture("lobby-zipmenu-home-park.png");
}

TEST_F(LobbyUi, TheZipMenuOpensOverTheHallAndClosingItBringsTheCurrencyBack) {
    Open();
    // The zip menu stays away while the first visit's intro and the check-in desk's dialogue run.
    CheckInAsNewPlayer(*driver, "Pia", "Hoplark Mile High");
    driver->Wait(1);
    WaitForTheNews(*driver);
    Audio::OpenLoopback();
    Picture("lobby-zipmenu-closed.png");
    // Kept as a node, because the test goes on asking about it after the open menu has switched it
    // off.
    const Ref<Node> currency = &Scenes::Find<LarkBucksOverlayGUI>(Include::Inactive)->Owner();
    EXPECT_GT(Peak([&] {
                  driver->Tap("Open");
                  driver->Wait(1);
              }),
              kHeard);
    EXPECT_TRUE(Active("Drawer"));
    EXPECT_FALSE(currency->IsActive()) << "the banners wait meanwhile";
    EXPECT_TRUE(driver->Shows("My home park"));
    Picture("lobby-zipmenu-open.png");

    EXPECT_GT(Peak([&] {
                  driver->Tap("CloseMenu");
                  driver->Wait(1);
              }),
              kHeard);
    EXPECT_FALSE(Active("Drawer"));
    EXPECT_TRUE(Active("Tab"));
    EXPECT_TRUE(currency->IsActive());

    driver->Tap("Open");
    driver->Wait(1);
    driver->Tap("Settings");
    driver->Wait(1);
    EXPECT_TRUE(Active("SettingsPanel"));
    EXPECT_FALSE(Active("Drawer"));
    EXPECT_FALSE(currency->IsActive());
    Picture("lobby-settings.png");
    // The picture's quality is the player's to choose here, and the choice is kept.
    for (const bool smooth : {false, true}) {
        // Smooth edges start on, so the first tap turns them off and stores 1, and the second
        // turns them on again and stores 0. The default of -1 matches neither, so a choice that
        // was not stored fails.
        driver->Tap("SmoothEdges");
        driver->Wait(0.5f);
        EXPECT_EQ(Graphics::SmoothEdges(), smooth);
        EXPECT_EQ(StoredSettings::Current().GetInt("QualitySettings", -1), smooth ? 0 : 1);
    }
    driver->Tap("Close");
    driver->Wait(1);
    EXPECT_TRUE(Active("Tab")) << "the settings give the menu back";
    EXPECT_TRUE(currency->IsActive()) << "and the currency with it, or the banners wait for good";

    // The home park is the help desk's to change: the menu walks the player there.
    driver->Tap("Open");
    driver->Wait(1);
    EXPECT_TRUE(driver->Shows("About the park")) << "the player has a home park";
    driver->Tap("My home park");
    driver->WaitForText("I also eat cookies.");
    EXPECT_TRUE(currency->IsActive());
    // The dialogue's text alone does not prove that the walk is over, so the avatar gets time to
    // arrive.
    driver->Wait(3);
    EXPECT_LT(Distance(Named("Player").Position(), Named("HelpDeskStand").Position()), 1.5f) << "walked over";
    driver->Tap("Next");
    driver->WaitForText("Do you want a new name?");
    EXPECT_FALSE(driver->Shows("Tap your park in the list.")) << "a park chosen today is kept for a week";
    driver->Tap("No");
    DeclineTheHelpDesksOffers(*driver);

    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);
}

}  // namespace
}  // namespace hoplark
