#include "engine/animation/Animator.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "play/PlayTest.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/TargetPlacer.h"

namespace hoplark {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// A printed target's picture as the build renders it.
Bitmap Print(const char* name) {
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                       "generated/pictures/ar" / (std::string(name) + ".png");
    return Bitmap::Decode(Files::Read(file)).value_or(Bitmap(1, 1));
}

/// A print lying on the table as a camera held over it sees it: tilted back by `tilt` degrees about its centre, which
/// lies `centre` metres from the camera (x right, y down, z ahead), through a lens of 50 degrees.
struct PrintOnTable {
    float widthMetres = 0;
    float tilt = 0;
    glm::vec3 centre{0};

    float Focal() const { return kHeight / 2.0f / std::tan(Radians(25)); }

    void LayInto(Bitmap& view, const Bitmap& print) const {
        const float metre = widthMetres / print.Width();
        const glm::mat3 lens(Focal(), 0, 0, 0, Focal(), 0, kWidth / 2.0f, kHeight / 2.0f, 1);
        const float c = std::cos(Radians(tilt)), s = std::sin(Radians(tilt));
        const glm::mat3 place(glm::vec3(1, 0, 0), glm::vec3(0, c, s), centre);
        const glm::mat3 picture(metre, 0, 0, 0, metre, 0, -print.Width() / 2.0f * metre, -print.Height() / 2.0f * metre,
                                1);
        const glm::mat3 toPicture = glm::inverse(lens * place * picture);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const glm::vec3 at = toPicture * glm::vec3(x + 0.5f, y + 0.5f, 1);
                const int u = static_cast<int>(at.x / at.z), v = static_cast<int>(at.y / at.z);
                if (at.z <= 0 || u < 0 || v < 0 || u >= print.Width() || v >= print.Height()) continue;
                // Both pictures keep their rows from the bottom up.
                view.At(x, kHeight - 1 - y) = print.At(u, print.Height() - 1 - v);
            }
        }
    }

    /// Where the view shows the point `height` metres straight out of the paper from the print's centre, in screen
    /// points from the bottom left.
    Vec2 AboveCentre(float height) const {
        const float c = std::cos(Radians(tilt)), s = std::sin(Radians(tilt));
        // The paper's side that faces the camera.
        const glm::vec3 point = centre + height * glm::vec3(0, s, -c);
        return {kWidth / 2.0f + Focal() * point.x / point.z, kHeight / 2.0f - Focal() * point.y / point.z};
    }
};

const PrintOnTable kPoster{.widthMetres = 0.21f, .tilt = -30, .centre = {-0.13f, 0.0f, 0.5f}};
const PrintOnTable kStickers{.widthMetres = 0.297f, .tilt = -30, .centre = {0.17f, 0.02f, 0.55f}};
/// The jumper stands 0.1 high on the poster's centre: its chest is halfway up.
constexpr float kJumperChest = 0.05f;

/// The figure that stands on the print, once its avatar or its prop is out.
Ref<AugmentedAvatar> FigureOn(std::string_view target) {
    const Ref<Node> print = Scenes::FindNamed(target);
    const Ref<TargetPlacer> placer = print ? print->Get<TargetPlacer>() : nullptr;
    const Ref<AugmentedAvatar> figure = placer ? placer->augment : nullptr;
    return figure && (figure->shown || figure->resource->IsActive()) ? figure : nullptr;
}

std::string ModelState(AugmentedAvatar& figure) {
    return figure.avatar->Find<Animator>(Include::Inactive)->CurrentState().Name();
}

/// The camera scene shown the poster and the sticker sheet side by side on a table, played by taps.
class PrintedTargets : public PlayTest {
protected:
    void SetUp() override {
        Bitmap view(kWidth, kHeight, {160, 138, 112, 255});
        kPoster.LayInto(view, Print("HoplarkPoster"));
        kStickers.LayInto(view, Print("HoplarkStickers"));
        Files::Replace(pictures.Path() / "table.png", view.EncodePng());
        GameOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.platform.cameraFile = pictures.Path() / "table.png";
        Launch("AR", options);
    }

    TempFolder pictures;
};

TEST_F(PrintedTargets, TheJumperPopsUpOnThePosterBesideATrampolineOnTheStickersAndHopsWhenTapped) {
    driver->WaitUntil([] { return FigureOn("HoplarkPoster") && FigureOn("HoplarkStickers"); }, "both prints to show");
    driver->Wait(2);
    Picture("targets-both.png");
    AugmentedAvatar& jumper = *FigureOn("HoplarkPoster");
    EXPECT_TRUE(FigureOn("HoplarkStickers")->resource->FindNamed("Bed")) << "the stickers show the trampoline";
    driver->WaitUntil([&] { return ModelState(jumper) == "Idle"; }, "the jumper's first wave to end");

    // Aimed where the picture shows the jumper, as a child would.
    driver->Touch(kPoster.AboveCentre(kJumperChest));
    driver->WaitUntil([&] { return ModelState(jumper) == "Hop"; }, "the jumper to hop");
    driver->Wait(0.3f);
    Picture("targets-hop.png");
    driver->WaitUntil([&] { return ModelState(jumper) == "Idle"; }, "the jumper to settle after its wave");
}

}  // namespace
}  // namespace hoplark
