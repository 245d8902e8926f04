#include <fmt/format.h>

#include <random>

#include "avatar/AvatarTest.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/TrackingEngine.h"
#include "engine/content/Content.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Files.h"
#include "platform/camera/CameraSource.h"
#include "platform/vision/ImageTargetTracker.h"
#include "social/SocialTypes.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/AugmentedAvatarManager.h"
#include "social/ar/targets/MakeTargets.h"
#include "social/ar/targets/TargetPlacer.h"

namespace hoplark {
namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr float kLensFieldOfView = 50;  ///< vertical, degrees
constexpr float kNoise = 6;             ///< standard deviation, in grey levels
constexpr float kCornerTolerance = 3;   ///< pixels

/// Where the camera sees a print: turned about the camera's axes, in degrees, and its centre in camera space (x right,
/// y down, z ahead), in metres.
struct Pose {
    float tiltX = 0, tiltY = 0, turnZ = 0;
    glm::vec3 centre{0, 0, 0.4f};

    glm::mat3 Rotation() const {
        const glm::mat4 turn = glm::rotate(glm::mat4(1), Radians(turnZ), {0, 0, 1});
        const glm::mat4 tilt =
            glm::rotate(glm::rotate(glm::mat4(1), Radians(tiltX), {1, 0, 0}), Radians(tiltY), {0, 1, 0});
        return glm::mat3(tilt * turn);
    }
};

/// A camera of the engine's lens, in frame pixels with y down.
glm::vec2 Project(glm::vec3 point) {
    const float focal = kFrameHeight / 2.0f / std::tan(Radians(kLensFieldOfView / 2));
    return {focal * point.x / point.z + kFrameWidth / 2.0f, focal * point.y / point.z + kFrameHeight / 2.0f};
}

/// The print's corners in its own metres (x along the top edge, y down), top left first, clockwise.
std::array<glm::vec3, 4> PrintCorners(const ImageTargetModel& target) {
    const float w = target.WidthMetres / 2;
    const float h = target.WidthMetres * target.Height / target.Width / 2;
    return {glm::vec3{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
}

/// Pictures of the print as a camera would take them: the print warped into the pose on a grey desk, and noise.
class Photographer {
public:
    explicit Photographer(const ImageTargetModel& target) : target_(target) {}

    std::array<glm::vec2, 4> Corners(const Pose& pose) const {
        std::array<glm::vec2, 4> corners;
        const std::array<glm::vec3, 4> print = PrintCorners(target_);
        for (int i = 0; i < 4; ++i) corners[i] = Project(pose.Rotation() * print[i] + pose.centre);
        return corners;
    }

    /// Without a pose, the desk alone.
    CameraFrame Take(const std::optional<Pose>& pose) {
        std::vector<uint8_t> grey(kFrameWidth * kFrameHeight);
        const glm::mat3 toPicture = pose ? glm::inverse(PictureToFrame(*pose)) : glm::mat3(0);
        std::normal_distribution<float> noise(0, kNoise);
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                float value = kDesk;
                if (pose) {
                    const glm::vec3 at = toPicture * glm::vec3(x + 0.5f, y + 0.5f, 1);
                    if (at.z > 0) value = Sample(at.x / at.z - 0.5f, at.y / at.z - 0.5f);
                }
                grey[y * kFrameWidth + x] = static_cast<uint8_t>(std::clamp(value + noise(random_), 0.f, 255.f));
            }
        }
        return CameraFrame::FromGrey(kFrameWidth, kFrameHeight, std::move(grey), 0);
    }

private:
    static constexpr float kDesk = 120;

    /// From the picture's pixels to the frame's, through the pose and the lens.
    glm::mat3 PictureToFrame(const Pose& pose) const {
        const float focal = kFrameHeight / 2.0f / std::tan(Radians(kLensFieldOfView / 2));
        const glm::mat3 lens(focal, 0, 0, 0, focal, 0, kFrameWidth / 2.0f, kFrameHeight / 2.0f, 1);
        const glm::mat3 turn = pose.Rotation();
        const glm::mat3 place(turn[0], turn[1], pose.centre);
        const float metre = target_.WidthMetres / target_.Width;
        const glm::mat3 picture(metre, 0, 0, 0, metre, 0, -target_.Width / 2.0f * metre, -target_.Height / 2.0f * metre,
                                1);
        return lens * place * picture;
    }

    float Sample(float x, float y) const {
        if (x < 0 || y < 0 || x > target_.Width - 1 || y > target_.Height - 1) return kDesk;
        const int x0 = std::min(static_cast<int>(x), target_.Width - 2);
        const int y0 = std::min(static_cast<int>(y), target_.Height - 2);
        const float fx = x - x0, fy = y - y0;
        const auto at = [&](int px, int py) { return static_cast<float>(target_.Grey[py * target_.Width + px]); };
        return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
               (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
    }

    const ImageTargetModel& target_;
    std::mt19937 random_{13};
};

/// The camera scene's parts that the targets need: the tracking engine on the main camera, the camera's picture, and
/// the game's targets and figures. The camera is a feed of pictures the test takes.
class TargetsOnCamera : public AvatarTest {
protected:
    TargetsOnCamera() {
        RegisterSocialTypes(TypeRegistry::Current());
        Screen::Resize(kFrameWidth, kFrameHeight);
        platform.camera.open = [this](std::string&) {
            auto made = std::make_unique<FrameFeed>();
            feed = made.get();
            return made;
        };
    }

    /// Copies the game's data set where start-up would, and loads the targets.
    void Open() {
        for (const char* ending : {".xml", ".dat"}) {
            Files::Replace(dataFolder / fmt::format("{}{}", kSet, ending),
                           content.ReadFile(fmt::format("datasets/{}{}", kSet, ending)));
        }
        Stage(R"(
- {name: Eye, tag: MainCamera, Camera: {Near: 0.02, Far: 1000}, TrackingEngine: {LensFieldOfView: 50}}
- {name: BackgroundPlane, MeshRenderer: {}, CameraBackground: {Distance: 500}}
- {name: Targets, template: ar/Targets}
)");
        On<TrackingEngine>("Eye").Init();
        ASSERT_NE(feed, nullptr);
        On<MakeTargets>("TargetMaker").StartInit();
        RunSeconds(MakeTargets::kStartDelay + 0.1f);
        ASSERT_FALSE(On<TrackingEngine>("Eye").GetTrackableBehaviours().empty());
    }

    ImageTargetModel Print(const std::string& name) const {
        std::string failure;
        const std::string file = (dataFolder / fmt::format("{}.xml", kSet)).string();
        for (ImageTargetModel& target : TargetDataSetFile::Read(file, failure)) {
            if (target.Name == name) return target;
        }
        ADD_FAILURE() << name << " is not in the data set " << failure;
        return {};
    }

    /// Shows the camera this picture and waits until the engine has tracked it. The tracker learns the targets first,
    /// which takes real time: the engine holds the virtual clock back meanwhile.
    void Show(CameraFrame frame) {
        const int64_t tracked = On<TrackingEngine>("Eye").FramesTracked();
        feed->Push(std::move(frame));
        ASSERT_TRUE(RunUntil([&] { return On<TrackingEngine>("Eye").FramesTracked() > tracked; }, 10));
    }

    static ImageTarget& TargetObject(std::string_view name) {
        for (const Ref<ImageTarget>& target : On<TrackingEngine>("Eye").GetTrackableBehaviours()) {
            if (target->TargetName == name) return *target;
        }
        throw std::runtime_error("no target object");
    }

    /// Where the main camera shows a point, in frame pixels with y down.
    static glm::vec2 OnScreen(Vec3 point) {
        const Vec3 screen = Camera::Main()->WorldToScreen(point);
        return {screen.x, kFrameHeight - screen.y};
    }

    static bool RenderersOn(AugmentedAvatar& figure) {
        bool on = false;
        for (const Ref<MeshRenderer>& renderer : figure.avatar->FindAll<MeshRenderer>(Include::Inactive)) {
            on |= renderer->IsEnabled();
        }
        return on;
    }

    FrameFeed* feed = nullptr;  ///< owned by the engine's camera while it is open
    static constexpr const char* kSet = "HoplarkTargets";
};

TEST_F(TargetsOnCamera, EachItemServesTheFirstTargetOfItsNameAndASetThatFailsGivesUpItsSlot) {
    const auto picture = [](const char* name) {
        return ImageTargetModel{.Name = name, .Width = 2, .Height = 2, .Grey = {0, 255, 255, 0}};
    };
    TargetDataSetFile::Write((dataFolder / "Hall.xml").string(), {picture("Twin")});
    TargetDataSetFile::Write((dataFolder / "Court.xml").string(), {picture("Twin"), picture("Other")});
    Stage(R"(
- {name: Eye, tag: MainCamera, Camera: {}, TrackingEngine: {}}
- name: Targets
  template: ar/Targets
  change:
    TargetMaker:
      MakeTargets:
        dataSetNames: [Missing, Hall, Court]
        targetCustomizations: [{targetName: Twin}, {targetName: Elsewhere}]
)");
    MakeTargets& maker = On<MakeTargets>("TargetMaker");
    maker.StartInit();
    maker.StartInit();
    RunSeconds(MakeTargets::kStartDelay - 0.1f);
    EXPECT_TRUE(On<TrackingEngine>("Eye").GetTrackableBehaviours().empty()) << "the camera settles first";
    RunSeconds(0.2f);

    ASSERT_EQ(maker.dataSets.size(), 3u);
    EXPECT_THAT(maker.dataSets[0]->Path(), testing::EndsWith("Hall.xml"));
    EXPECT_THAT(maker.dataSets[1]->Path(), testing::EndsWith("Court.xml"));
    EXPECT_EQ(maker.dataSets[2], nullptr);
    EXPECT_THAT(log.Text(),
                testing::HasSubstr(fmt::format("Failed to load data set {}.", (dataFolder / "Missing.xml").string())));
    EXPECT_THAT(log.Text(), testing::HasSubstr(fmt::format("DataPath: {}", dataFolder.Path().string())));
    EXPECT_THAT(log.Text(), testing::HasSubstr(
                                fmt::format("Streaming DataPath: {}", Content::InstalledFolders().front().string())));

    const std::vector<Ref<ImageTarget>> targets = On<TrackingEngine>("Eye").GetTrackableBehaviours();
    ASSERT_EQ(targets.size(), 3u) << "each set's targets once, though StartInit came twice";
    std::vector<std::string> items;
    for (const Ref<ImageTarget>& target : targets) {
        const Ref<TargetPlacer> placer = target->Owner().Get<TargetPlacer>();
        ASSERT_TRUE(placer);
        EXPECT_EQ(placer->augmentation.Get(), &On<AugmentedAvatarManager>("Pool"));
        items.push_back(placer->currentItem ? placer->currentItem->targetName : "none");
    }
    EXPECT_THAT(items, testing::ElementsAre("Twin", "none", "none"));
    EXPECT_THAT(maker.targetCustomizations, testing::SizeIs(1)) << "the Twin's item was used up";

    // The second twin, with no item, shows nothing; the first takes a figure.
    targets[1]->SetStatus(TrackableStatus::Detected);
    RunFrames(2);
    EXPECT_FALSE(On<AugmentedAvatarManager>("Pool").IsShown());
    targets[0]->SetStatus(TrackableStatus::Detected);
    RunFrames(2);
    EXPECT_TRUE(targets[0]->Owner().Get<TargetPlacer>()->augment);
}

MATCHER_P(IsWithinPixels, expected, "") {
    return glm::distance(arg, expected) < kCornerTolerance;
}

TEST_F(TargetsOnCamera, TheDressedAvatarStandsOnThePrintThroughTiltedNoisyPosesAndVanishesWithIt) {
    Open();
    const ImageTargetModel print = Print("HoplarkPoster");
    ASSERT_FALSE(print.Grey.empty());
    Photographer photographer(print);
    const Pose poses[] = {
        {},
        {30, 0, 0, {0.03f, -0.02f, 0.45f}},
        {-45, 0, 10, {0, 0.02f, 0.5f}},
        {0, 40, -15, {-0.04f, 0, 0.42f}},
        {-30, -30, 20, {0.02f, 0.03f, 0.5f}},
        {45, 0, 180, {0, 0, 0.45f}},
    };
    Ref<AugmentedAvatar> figure;
    for (const Pose& pose : poses) {
        SCOPED_TRACE(fmt::format("tilted {} and {}, turned {}", pose.tiltX, pose.tiltY, pose.turnZ));
        Show(photographer.Take(pose));
        ImageTarget& target = TargetObject("HoplarkPoster");
        ASSERT_TRUE(target.Status() == TrackableStatus::Detected || target.Status() == TrackableStatus::Tracked);
        TargetPlacer& placer = *target.Owner().Get<TargetPlacer>();
        if (!figure) {
            ASSERT_TRUE(RunUntil([&] { return placer.augment && placer.augment->shown; }, 5));
            figure = placer.augment;
            RunSeconds(1);
        }
        EXPECT_EQ(placer.augment, figure);

        // The print's corners, top left first, as the target's object lies: +z towards the picture's top.
        const float w = target.WidthMetres / 2, h = target.HeightMetres / 2;
        const Vec3 corners[] = {{-w, 0, h}, {w, 0, h}, {w, 0, -h}, {-w, 0, -h}};
        const std::array<glm::vec2, 4> seen = photographer.Corners(pose);
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_THAT(OnScreen(target.Owner().PointToWorld(corners[corner])), IsWithinPixels(seen[corner]))
                << "corner " << corner;
        }
        const Node& model = *figure->avatar;
        EXPECT_TRUE(RenderersOn(*figure));
        EXPECT_THAT(OnScreen(model.Position()), IsWithinPixels(Project(pose.centre))) << "it stands on the centre";
        EXPECT_GT(Dot(model.Up(), target.Owner().Up()), 0.99f) << "upright on the paper";
    }

    Show(photographer.Take(std::nullopt));
    RunSeconds(0.3f);
    EXPECT_FALSE(TargetObject("HoplarkPoster").Owner().Get<TargetPlacer>()->augment);
    EXPECT_FALSE(RenderersOn(*figure));
}

}  // namespace
}  // namespace hoplark
