/*
 * Measures what a frame costs in two scenes: a crowd described in YAML here, and the Showroom,
 * whose launch and pictures are timed too. Both drivers first bring their scene up and then hand
 * over to ReportLogic, which samples one step at a time.
 */
#include <fmt/format.h>

#include "bench/Benchmarks.h"
#include "drive/Driver.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

// 20 game seconds at 60 frames a second, which leaves 12 samples above the 99th percentile.
constexpr int kFrames = 1200;
constexpr int kPictures = 30;

/// Keeps a routine running that moves its node every frame.
struct Bobber : Component {
    void OnStart() override { Start(Bob()); }

    // The steps add up to roughly 1 - cos(t), so a node swings within about two units and never
    // drifts away.
    Routine Bob() {
        for (;; co_await NextFrame()) Owner().Move({0, std::sin(Time::Now()) * Time::Delta(), 0});
    }
};

/// Switches a node on or off every frame, as play does, so that no cached list stays good.
struct Blinker : Component {
    // Needs a first child to switch, which is the Lamp in kCrowd.
    void OnFrame() override { Owner().Child(0)->SetActive(Time::Frame() % 2 == 0); }
};

constexpr const char* kCrowd = R"(
- {name: Blinker, Blinker: , children: [{name: Lamp, Bobber: }]}
- repeat: {count: 2000, columns: 50, step: [2, 0, 0], rowStep: [0, 0, 2]}
  name: Block
  MeshRenderer: {Model: {shapes: [{box: [1, 1, 1]}]}}
- {repeat: 200, name: Bobber, Bobber: }
- {repeat: {count: 20, step: [2, 0, 0]}, template: figures/Figure, Animator: {StartValues: {Forward: 3}}}
)";

// The samples span the whole of Step, including its wait of up to 16 ms for busy threads, which
// the driver's own logic times leave out.
void ReportLogic(std::string_view scene, Driver& driver) {
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) times.push_back(Milliseconds([&] { driver.Step(); }));
    Report(fmt::format("{}: logic, median", scene), Percentile(times, 50), "ms", 2);
    Report(fmt::format("{}: logic, 99th percentile", scene), Percentile(times, 99), "ms", 6);
}

}  // namespace

void BenchCrowd() {
    // The scene names both components, so they have to be registered before it is loaded.
    Driver driver({}, [](Game& game) {
        TypeRegistry::Current().Add<Blinker, Bobber>();
        game.content.Provide("scenes/Crowd.yaml", kCrowd);
    });
    driver.WaitForScene("Showroom");
    Scenes::Load("Crowd");
    driver.WaitForScene("Crowd");
    ReportLogic("2,000 objects, 200 routines, 20 figures", driver);
}

void BenchShowroom() {
    // Optional, so that the construction can happen inside the timed lambda and the driver still
    // outlive it.
    std::optional<Driver> driver;
    const auto launch = [&] { driver.emplace(GameOptions{.scene = "Showroom"}).WaitForScene("Showroom"); };
    Report("Showroom: first launch, without the loading screen's wait", Milliseconds(launch), "ms", 1500);
    driver->Wait(3);
    ReportLogic("Showroom", *driver);

    const Driver::Stats stats = driver->Measure();
    Report("Showroom: triangles", stats.triangles, "", 60000);
    Report("Showroom: draws", stats.draws, "", 200);
    std::vector<double> times;
    for (int i = 0; i < kPictures; ++i) {
        // Each picture shows a new frame, whose logic stays outside the sample.
        driver->Step();
        times.push_back(Milliseconds([] { Graphics::Capture(); }));
    }
    Report("Showroom: a picture at 1280 x 720, read back", Percentile(times, 50), "ms", 33);
}

}  // namespace hoplark
