/*
 * Sets image target statuses by hand, lets frames run, and checks which pooled figure each target
 * then holds and what that figure shows. A test stages its scene with Open, which has to come
 * first because the lookups by name search that scene. See and Lose then change a target's status,
 * and Held, Pool and the state helpers read the outcome. The targets draw on one pool, so the
 * order in which they are seen and lost decides which figure is free for the next.
 */
#include <fmt/format.h>

#include "avatar/AvatarTest.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/ar/ImageTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/types/Schema.h"
#include "social/SocialTypes.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/AugmentedAvatarManager.h"
#include "social/ar/targets/TargetPlacer.h"

namespace hoplark {
namespace {

/// The game's figure pool and two printed targets, the poster showing the player and the stickers a trampoline, whose
/// statuses the test sets as the tracking engine would.
class TargetPlacing : public AvatarTest {
protected:
    // The staged scenes name these component types, so they are registered before a test body can
    // call Open.
    TargetPlacing() { RegisterSocialTypes(TypeRegistry::Current()); }

    // The scene text is a format string: doubled braces come out single, and the two bare pairs
    // take the figure count and the extra nodes. Text passed in more is inserted as it stands, so
    // it is written with single braces, and its list items start at the left margin to join the
    // top-level list.
    void Open(int figures = 2, const std::string& more = "") {
        Stage(fmt::format(R"(
- {{name: Sounds, template: audio/SoundPool}}
- {{name: Eye, tag: MainCamera, at: [0, 0.4, -0.5], Camera: {{}}}}
- {{name: Targets, template: ar/Targets, change: {{Pool: {{AugmentedAvatarManager: {{amountOfAvatars: {}}}}}}}}}
- name: Poster
  ImageTarget: {{TargetName: HoplarkPoster}}
  TargetPlacer: {{augmentation: /Targets/Pool, currentItem: {{targetName: HoplarkPoster, upright: true}}}}
- name: Stickers
  at: [1, 0, 0]
  ImageTarget: {{TargetName: HoplarkStickers}}
  TargetPlacer:
    augmentation: /Targets/Pool
    currentItem: {{targetName: HoplarkStickers, isAvatar: false, resource: {{template: ar/Trampoline}}}}
{})",
                          figures, more));
    }

    static void See(std::string_view target, TrackableStatus status = TrackableStatus::Detected) {
        On<ImageTarget>(target).SetStatus(status);
    }
    static TargetPlacer& Placer(std::string_view target) { return On<TargetPlacer>(target); }
    static AugmentedAvatarManager& Pool() { return On<AugmentedAvatarManager>("Pool"); }
    static Ref<AugmentedAvatar> Held(std::string_view target) { return Placer(target).augment; }
    // Tells whether the sound is playing at this moment, not whether it has played. EnterOn
    // therefore gathers it over many frames, and a test wanting to hear a second entrance apart
    // from the first waits for silence in between.
    static bool Scanned() { return SoundPoolManager::GetInstance()->isPlaying("ARScan"); }

    // One enabled renderer is enough for true, so false means that none is on. Inactive nodes are
    // searched too, so a renderer left on under a switched-off node still counts.
    static bool RenderersOn(AugmentedAvatar& figure) {
        bool on = false;
        for (const Ref<MeshRenderer>& renderer : figure.avatar->FindAll<MeshRenderer>(Include::Inactive)) {
            on |= renderer->IsEnabled();
        }
        return on;
    }
    // Reads the animator in the model's own hierarchy, which plays the avatar's moves such as
    // "Hop"; FigureState reads the one on the node that carries the figure, which plays entrances
    // such as "Upright".
    static std::string ModelState(AugmentedAvatar& figure) {
        return figure.avatar->Find<Animator>(Include::Inactive)->CurrentState().Name();
    }
    static std::string FigureState(AugmentedAvatar& figure) {
        return figure.Owner().Get<Animator>()->CurrentState().Name();
    }

    /// Sees the target until its figure stands there, noting whether it was dressed, scanned and tapped on the way.
    struct Entrance {
        bool dressed = false, scanned = false, tapped = false;
    };
    Entrance EnterOn(std::string_view target) {
        See(target);
        RunFrames();
        Entrance entrance;
        const Ref<AugmentedAvatar> figure = Held(target);
        // ASSERT_TRUE needs a function returning void, so the failure is recorded here and the
        // next line leaves with all three flags false.
        EXPECT_TRUE(figure);
        if (!figure) return entrance;
        // The condition also records: dressing and sound may be over by the time the figure is
        // shown, so both are sampled at each check.
        EXPECT_TRUE(RunUntil(
            [&] {
                entrance.dressed |= figure->customising;
                entrance.scanned |= Scanned();
                return figure->shown;
            },
            5));
        // The hop is looked for after the figure is shown, so 30 more frames are watched, the
        // state being read before each is run.
        for (int frame = 0; frame < 30; ++frame, RunFrames()) entrance.tapped |= ModelState(*figure) == "Hop";
        return entrance;
    }

    /// Loses the target for so long, counting the frames from the one in which it is lost.
    void Lose(std::string_view target, float seconds, TrackableStatus status = TrackableStatus::NoPose) {
        See(target, status);
        RunSeconds(seconds);
    }
};

TEST_F(TargetPlacing, TheFigureIsDressedPoppedUpOnThePrintAndTappedThenPlacedByItsClips) {
    Open();
    const Entrance entrance = EnterOn("Poster");
    EXPECT_TRUE(entrance.dressed);
    EXPECT_TRUE(entrance.scanned);
    EXPECT_TRUE(entrance.tapped);

    AugmentedAvatar& figure = *Held("Poster");
    EXPECT_TRUE(Pool().IsShown());
    EXPECT_TRUE(RenderersOn(figure));
    EXPECT_EQ(figure.Owner().Parent().Get(), &Named("Poster"));
    // The customizer hands the model back from behind the camera; the figure's clips put it on the print.
    RunSeconds(0.5f);
    Node& model = *figure.avatar;
    EXPECT_EQ(model.Parent().Get(), &figure.Owner());
    EXPECT_THAT(model.Position(), IsNear(Named("Poster").Position(), 1e-3f));
    EXPECT_THAT(model.LocalScale(), IsNear(Vec3(0.05f), 1e-3f));
    // For unit vectors a dot product above 0.99 allows a deviation of about 8 degrees.
    EXPECT_GT(Dot(model.Forward(), Vec3(0, 0, -1)), 0.99f) << "it faces whoever looks from the print's bottom edge";
}

TEST_F(TargetPlacing, ALostTargetKeepsItsFigureForAMomentAndGetsTheSameOneBackUndressedLater) {
    Open();
    EnterOn("Poster");
    const Ref<AugmentedAvatar> figure = Held("Poster");

    // This loss and the next bracket how long a figure is held: after 0.15 s it must still be
    // there, after 0.25 s it must be back in the pool. Other tests lose targets for 0.3 s to be
    // past that point.
    Lose("Poster", 0.15f);
    See("Poster", TrackableStatus::Tracked);
    RunFrames();
    EXPECT_EQ(Held("Poster"), figure) << "a flicker keeps the figure";
    EXPECT_TRUE(figure->shown);

    Lose("Poster", 0.25f);
    EXPECT_FALSE(Held("Poster"));
    EXPECT_FALSE(Pool().IsShown());
    EXPECT_FALSE(figure->shown);
    EXPECT_FALSE(RenderersOn(*figure));
    EXPECT_EQ(figure->Owner().Parent().Get(), &Named("HideSpot"));
    // Sound left over from the first entrance would otherwise be counted as a scan in the second.
    ASSERT_TRUE(RunUntil([] { return !Scanned(); }, 2));

    // The pool now holds the other figure first; the one dressed for the poster is still preferred.
    const Entrance again = EnterOn("Poster");
    EXPECT_EQ(Held("Poster"), figure);
    EXPECT_FALSE(again.dressed);
    EXPECT_FALSE(again.scanned);
    EXPECT_FALSE(again.tapped);
}

TEST_F(TargetPlacing, AFigureThatServedAnotherTargetIsDressedAgainWhileAnEmptyPoolShowsNothing) {
    Open(1);
    EnterOn("Poster");
    const Ref<AugmentedAvatar> figure = Held("Poster");

    See("Stickers");
    RunSeconds(1);
    EXPECT_FALSE(Held("Stickers")) << "the only figure is out";

    // The stickers were seen once and their status has not changed since, so their placer has to
    // take the freed figure without a new sighting.
    Lose("Poster", 0.3f);
    ASSERT_EQ(Held("Stickers"), figure) << "the waiting target took it as soon as it came back";
    RunFrames(2);
    EXPECT_TRUE(figure->resource->IsActive());
    EXPECT_TRUE(figure->resource->FindNamed("Bed")) << "the trampoline stands on the stickers";
    EXPECT_FALSE(RenderersOn(*figure)) << "without the avatar";
    ASSERT_TRUE(RunUntil([] { return !Scanned(); }, 2));

    Lose("Stickers", 0.3f);
    EXPECT_FALSE(figure->resource->IsActive());
    const Entrance entrance = EnterOn("Poster");
    // The figure was dressed for the poster before, but serving the stickers in between cost it
    // that: the whole first entrance runs again, unlike on a direct return to the same target.
    EXPECT_TRUE(entrance.dressed);
    EXPECT_TRUE(entrance.scanned);
    EXPECT_TRUE(entrance.tapped);
    EXPECT_FALSE(figure->resource->IsActive());
    RunSeconds(0.5f);
    EXPECT_EQ(FigureState(*figure), "Upright") << "the jumper's own entrance, not the trampoline's";
    EXPECT_THAT(figure->avatar->LocalScale(), IsNear(Vec3(0.05f), 1e-3f));
}

TEST_F(TargetPlacing, EveryStatusButDetectedOrTrackedCountsAsLost) {
    Open();
    EnterOn("Poster");
    for (const TrackableStatus status :
         {TrackableStatus::Limited, TrackableStatus::ExtendedTracked, TrackableStatus::NoPose}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Each round starts with a figure in hand; without it the check after the loss would pass
        // for a target that never had one.
        See("Poster", TrackableStatus::Tracked);
        RunFrames();
        ASSERT_TRUE(Held("Poster"));
        Lose("Poster", 0.3f, status);
        EXPECT_FALSE(Held("Poster"));
    }
}

TEST_F(TargetPlacing, AFigureGivenBackBeforeItsEntranceNeverShowsUnderTheHideSpot) {
    Open();
    EnterOn("Poster");
    const Ref<AugmentedAvatar> figure = Held("Poster");
    Lose("Poster", 0.3f);

    See("Poster");
    RunSeconds(0.5f);
    Lose("Poster", 0.3f);
    ASSERT_FALSE(Held("Poster"));
    // Leaves time for an entrance still pending from the short sighting to come due after the
    // figure went back.
    RunSeconds(1.5f);
    EXPECT_FALSE(figure->shown);
    EXPECT_FALSE(RenderersOn(*figure));
}

TEST_F(TargetPlacing, AWrittenLookIsWornAndAnEmptyOneIsThePlayers) {
    Open(2, R"(
- name: Friend
  ImageTarget: {TargetName: Friend}
  TargetPlacer: {augmentation: /Targets/Pool, currentItem: {targetName: Friend, customizationXML: <Bodywear>BW_Astronaut</Bodywear>}}
)");
    // Set before either target is seen, so the player's look is in place when the poster's figure
    // is dressed.
    Customizer().playerCustomization.bodywear = Product("BW_Dino").go;
    EnterOn("Friend");
    EnterOn("Poster");
    const auto outfit = [](std::string_view target) {
        Node& model = *Held(target)->avatar;
        return AvatarParts::ProductName(*model.FindNamed("Body")->Get<SkinnedMeshRenderer>(),
                                        AvatarParts::kOutfitMaterial);
    };
    EXPECT_EQ(outfit("Friend"), "BW_Astronaut");
    EXPECT_EQ(outfit("Poster"), "BW_Dino");
}

TEST_F(TargetPlacing, APlacerAddedToATargetAlreadySeenTakesAFigure) {
    Open(2, "- {name: Late, ImageTarget: {TargetName: Late}}");
    // The status is set before the placer exists, so the placer has to act on the status it finds
    // and cannot rely on a later change.
    See("Late");
    Named("Late").Attach<TargetPlacer>([](TargetPlacer& placer) {
        placer.augmentation = Named("Pool").Get<AugmentedAvatarManager>();
        placer.currentItem = AugmentedItem{.targetName = "Late"};
    });
    RunFrames(2);
    EXPECT_TRUE(Held("Late"));
}

TEST_F(TargetPlacing, ATargetThatNoItemNamesShowsNothing) {
    // The placer has a pool with free figures but no current item, so a missing item is the sole
    // reason for showing nothing.
    Open(2, R"(
- name: Stranger
  ImageTarget: {TargetName: Stranger}
  TargetPlacer: {augmentation: /Targets/Pool}
)");
    See("Stranger");
    RunSeconds(2);
    EXPECT_FALSE(Held("Stranger"));
    EXPECT_FALSE(Pool().IsShown());
}

}  // namespace
}  // namespace hoplark
