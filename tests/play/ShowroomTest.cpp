/*
 * Plays the Showroom scene through its controls: walking, sound, fading, the web picture, the wear
 * page, the drawing page and the floppy toys. The Showroom fixture finds controls on the screen
 * and measures loudness, and DrawingPage builds on it with strokes by finger or mouse. Tests
 * launch the scene themselves before they use the driver, and some launch it twice to see what
 * outlasts a restart. Input that is posted stays in force until its release is posted, so the
 * order of events matters.
 */
#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "play/PlayTest.h"
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

struct Showroom : PlayTest {
    // Looks the control up by name on the screen as it is now. One that is not shown throws, so
    // that the failure names the control instead of a swipe going to a wrong place.
    Vec2 PlaceOf(std::string_view control) {
        const std::vector<Sight> sights = LookAtScreen();
        const auto found = std::ranges::find(sights, control, &Sight::name);
        return found == sights.end() ? throw DriveError(fmt::format("no '{}'", control)) : found->place;
    }

    void OpenSettings() {
        driver->Tap("OpenSettings");
        driver->Wait(1);
    }

    // Swipes level to the left edge of the screen, past the slider's low end wherever the slider
    // lies, so the volume ends at 0.
    void SlideToSilence(std::string_view slider) { driver->Swipe(PlaceOf(slider), {1, PlaceOf(slider).y}, 0.3f); }

    /// The loudest sample while `play` goes on.
    float Peak(const std::function<void()>& play) {
        driver->Wait(1);
        // Takes what was mixed up to now and drops it, so that sounds from before `play` do not
        // count towards the peak.
        Audio::TakeMix();
        play();
        float peak = 0;
        // Both channels count by their size: a sample of (0.1, -0.3) makes the peak 0.3. An empty
        // mix leaves it at 0.
        for (const Vec2& sample : Audio::TakeMix()) peak = std::max({peak, std::abs(sample.x), std::abs(sample.y)});
        return peak;
    }
};

TEST_F(Showroom, AFingerOnTheStickWalksTheFigureOntoATrampolineAndWallsStopIt) {
    Launch("Showroom").Wait(1);
    const Vec2 stick = Named("Nub").Position();
    driver->Post({.kind = InputEvent::Kind::FingerDown, .position = stick});
    // No FingerUp follows, so the stick stays pushed through the waits below. The figure goes on
    // walking after the bounce, and its z within 8 to 11 shows that a wall holds it.
    driver->Post({.kind = InputEvent::Kind::FingerMove, .position = stick + Vec2(0, 200)});
    driver->Wait(0.5f);
    Node& holder = *Named("Player").At("Holder");
    EXPECT_GT(holder.Get<Animator>()->GetFloat("Forward"), 4);
    driver->WaitUntil([&] { return holder.LocalPosition().y > 1.5f; }, "a bounce", 3);
    driver->Wait(5);
    EXPECT_THAT(Named("Player").Position().z, testing::AllOf(testing::Gt(8), testing::Lt(11)));

    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);
}

TEST_F(Showroom, EachVolumeSliderSilencesItsOwnSoundsAndStaysSoAfterARestart) {
    // The two bounds lie a factor of twenty apart, so a faint remainder passes neither as heard
    // nor as silent.
    constexpr float kHeard = 0.02f, kSilent = 1e-3f;
    const auto talk = [&] {
        driver->Tap("Say");
        driver->Wait(2);
    };
    Launch("Showroom");
    Audio::OpenLoopback();
    OpenSettings();
    SlideToSilence("EffectsVolume");
    driver->Tap("CloseSettings");
    EXPECT_GT(Peak([&] { driver->Wait(2); }), kHeard) << "the music";
    OpenSettings();
    SlideToSilence("MusicVolume");

    // By now both sliders are at the left, and the new launch has to read that back: the coach
    // must be silent before any slider is touched.
    Launch("Showroom");
    Audio::OpenLoopback();
    EXPECT_LT(Peak(talk), kSilent);
    OpenSettings();
    // A tap on the slider brings the effects back up while the music stays at 0, so what is heard
    // next can only be the coach.
    driver->Tap("EffectsVolume");
    driver->Tap("CloseSettings");
    EXPECT_EQ(SoundPoolManager::GetInstance()->GetVolume(VolumeCategory::MUSIC), 0);
    EXPECT_GT(Peak(talk), kHeard) << "the coach";
}

TEST_F(Showroom, ItFadesInAndOutAgain) {
    Launch("Showroom");
    const Ref<SceneFade> first = SceneFade::GetInstance();
    EXPECT_GT(first->CurrentAlpha(), 0.9f);
    OpenSettings();
    EXPECT_TRUE(first->isDone());
    driver->Tap("Start again");
    // `first` refers to the old scene's fade and turns empty once that is destroyed, which marks
    // the reload. The instance asked for next is the new scene's, still fully opaque.
    driver->WaitUntil([&] { return !first; }, "the reload", 2);
    EXPECT_EQ(SceneFade::GetInstance()->CurrentAlpha(), 1);
}

TEST_F(Showroom, TheWebPictureIsStillThereWhenItsServerIsGone) {
    // The order matters: the round with the server fetches the picture, and the round without it
    // has to show the same pixels from what was kept.
    for (const bool serverGone : {false, true}) {
        Launch("Showroom");
        if (serverGone) driver->Running().backend.reset();
        const Ref<Image> image = Named("WebPicture").Get<Image>();
        // Noted before the settings open, so that the wait below can tell the loaded picture from
        // the one that stands in for it.
        const Asset<Texture> placeholder = image->Picture;
        OpenSettings();
        driver->WaitUntil([&] { return image->Picture != placeholder; }, "the picture");
        EXPECT_EQ(image->Picture->Pixels(), Content::Current().Get<Texture>("gameimages/welcome")->Pixels());
        EXPECT_EQ(Strings::Contains(log.Text(), ": Error: "), serverGone);
    }
}

TEST_F(Showroom, TheWearPageDressesThePlayerWithoutSavingAndLetsGoOfItForTheNextFigure) {
    Launch("Showroom").Wait(1);
    CharacterCustomizer& customizer = *CharacterCustomizer::Instance();
    const Ref<Node> hairBefore = customizer.playerCustomization.headwear;
    driver->Tap("OpenControls");
    driver->Tap("More");
    driver->Tap("WearTab");
    driver->Tap("Pirate Hat");
    driver->Tap("WearSwatch");  // the first of the hair colours
    const ProductEntry hat = customizer.GetCurrentProduct(ProductType::Headwear);
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat.data->displayName, "Pirate Hat");
    EXPECT_THAT(customizer.SaveCustomization(false), testing::HasSubstr("<HeadwearColor>2B1B12</HeadwearColor>"));
    EXPECT_TRUE(Named("Player").FindNamed(hat.go->Name())) << "the hat is on the player's head";

    driver->Tap("LabTab");
    EXPECT_TRUE(customizer.playerCustomization.headwear == hairBefore) << "trying on is not buying";
    // Asks for the same figure again, which can finish only if the wear page no longer holds the
    // customizer.
    customizer.RequestCustomization(customizer.playerCustomization, Named("Player"));
    driver->WaitUntil([&] { return customizer.IsFinished(); }, "the customizer, free again", 3);
}

/// The toy box's drawing page, opened, with its pad's middle in screen pixels.
struct DrawingPage : Showroom {
    // Set by Open, which has to run before Draw: the points of a stroke are offsets from here.
    Vec2 pad{0};

    void Open() {
        Launch("Showroom").Wait(1);
        driver->Tap("OpenControls");
        driver->Tap("Draw");
        driver->Wait(0.5f);
        pad = Vec2(Named("DrawingPad").Position());
    }

    /// A stroke through these places round the pad's middle, a frame a point, by a finger or by the mouse.
    void Draw(const std::vector<Vec2>& points, bool mouse) {
        using Kind = InputEvent::Kind;
        const auto move = [&](Vec2 at) {
            driver->Post({.kind = mouse ? Kind::MouseMove : Kind::FingerMove, .position = pad + at});
            driver->Step();
        };
        if (mouse) {
            // The mouse button's event carries no position, so the pointer has to be at the first
            // point before it goes down. A finger brings its position with it. `points` must not
            // be empty.
            move(points.front());
            driver->Post({.kind = Kind::KeyDown, .key = Key::MouseLeft});
        } else {
            driver->Post({.kind = Kind::FingerDown, .position = pad + points.front()});
        }
        driver->Step();
        for (const Vec2& at : points) move(at);
        driver->Post(mouse ? InputEvent{.kind = Kind::KeyUp, .key = Key::MouseLeft}
                           : InputEvent{.kind = Kind::FingerUp, .position = pad + points.back()});
        driver->Wait(0.2f);
    }

    static std::vector<Vec2> Circle(float radius) {
        std::vector<Vec2> points;
        // 31 points, 12 degrees apart, clockwise from the top. The last, at 360 degrees, falls on
        // the first and closes the circle.
        for (int i = 0; i <= 30; ++i) {
            const float angle = Radians(12.f * static_cast<float>(i));
            points.push_back(radius * Vec2(std::sin(angle), std::cos(angle)));
        }
        return points;
    }
};

TEST_F(DrawingPage, AShapeDrawnByFingerOrMouseIsNamedAndTheSwipesAndTapsAreListed) {
    Open();
    EXPECT_TRUE(driver->Shows("Draw a shape!"));
    Draw(Circle(70), false);
    EXPECT_TRUE(driver->Shows("That's a circle!"));
    EXPECT_GT(Named("DrawingPad").Children().size(), 10u) << "the stroke stays as dots";
    Picture("showroom-draw.png");

    std::vector<Vec2> zigzag;
    // Six steps to a leg, 50 pixels across and 80 down or up: i = 0 gives (-100, 40), i = 3 (-75,
    // 0), i = 6 (-50, -40) and i = 12 (0, 40). The last, i = 24, is (100, 40), and the point added
    // after the loop ends the stroke straight below it.
    for (int i = 0; i <= 24; ++i) {
        const int leg = i / 6;
        const float along = static_cast<float>(i % 6) / 6;
        zigzag.push_back(
            {-100 + 50 * (static_cast<float>(leg) + along), (leg % 2 == 0 ? 1 - 2 * along : -1 + 2 * along) * 40});
    }
    zigzag.push_back({100, -40});
    Draw(zigzag, true);
    EXPECT_TRUE(driver->Shows("That's a zig zag!")) << "by the mouse, and named as the template's base";

    driver->Touch(pad);
    driver->Wait(0.2f);
    EXPECT_TRUE(driver->Shows("Draw a shape!")) << "a tap has no shape";
    EXPECT_TRUE(driver->Shows("Tap: None, 0 degrees, 0 px"));
    // 40 pixels across and 120 up: the length is 126.5 and the angle from the vertical 18.4
    // degrees, listed below as 126 and 18.
    driver->Swipe(pad + Vec2(-20, -60), pad + Vec2(20, 60), 0.2f);
    driver->Wait(0.2f);
    EXPECT_TRUE(driver->Shows("That's a line!"));
    EXPECT_TRUE(driver->Shows("End: Up, 18 degrees, 126 px")) << "a line each, in whole numbers";
    driver->Tap("Clear");
    EXPECT_TRUE(driver->Shows("Draw a shape!"));

    EXPECT_TRUE(driver->Shows("Arrow keys: None"));
    driver->Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Up});
    driver->Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Left});
    driver->Wait(0.2f);
    EXPECT_TRUE(driver->Shows("Arrow keys: UpLeft")) << "as they are held";
    Picture("showroom-keys.png");
    driver->Post({.kind = InputEvent::Kind::KeyUp, .key = Key::Left});
    driver->Wait(0.2f);
    EXPECT_TRUE(driver->Shows("Arrow keys: Up"));
    driver->Post({.kind = InputEvent::Kind::KeyUp, .key = Key::Up});
    driver->Wait(0.2f);
    EXPECT_TRUE(driver->Shows("Arrow keys: None"));
}

}  // namespace
}  // namespace hoplark

namespace hoplark {
namespace {

// The floppy toys at the far end of the gallery: the teddy falls apart on its star and comes together off it, and
// the rag doll drops onto its trampoline and is bounced up again.
TEST_F(Showroom, TheFloppyToysFallWhenSteppedOnAndTheDollBouncesOnItsTrampoline) {
    Launch("Showroom").Wait(1);
    Node& player = Named("Player");
    Node& head = *Named("Teddy").At("Toy/Head");
    Node& doll = *Named("Doll").At("Toy/Body");
    const Vec3 headHome = head.Position();
    const auto walkTo = [&](float x) {
        // The stick stays pushed until the second event, whose position is zero, lets it go;
        // without that the player would walk on past the mat.
        driver->Post({.kind = InputEvent::Kind::Stick, .position = {1, 0}});
        driver->WaitUntil([&] { return player.Position().x > x; }, "the walk along the gallery", 30);
        driver->Post({.kind = InputEvent::Kind::Stick});
    };
    walkTo(Named("Teddy").At("Mat")->Position().x);
    driver->Wait(1.5f);
    EXPECT_LT(head.Position().y, headHome.y - 0.3f) << "the teddy's head has tumbled down";

    const float dollHome = doll.Position().y;
    walkTo(Named("Doll").At("Mat")->Position().x);
    float lowest = dollHome, rise = 0;
    driver->Watch([&] {
        // The lowest point is updated first, so falling adds no rise. Heights of 2, 1 and 1.5 give
        // a lowest of 1 and a rise of 0.5.
        lowest = std::min(lowest, doll.Position().y);
        rise = std::max(rise, doll.Position().y - lowest);
    });
    driver->Wait(2.5f);
    // The watcher holds references to this test's locals, so it is taken off before they go.
    driver->Watch({});
    EXPECT_LT(lowest, dollHome - 0.8f) << "the doll drops";
    EXPECT_GT(rise, 0.4f) << "and bounces";
    EXPECT_LT(Distance(head.Position(), headHome), 0.05f) << "the teddy is whole again";
}

}  // namespace
}  // namespace hoplark
