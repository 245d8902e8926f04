#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "drive/RandomPlayer.h"
#include "engine/content/Content.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// Game seconds of random input in each scene; a longer soak sets HOPLARK_RANDOM_SECONDS.
float PlaySeconds() {
    const char* asked = std::getenv("HOPLARK_RANDOM_SECONDS");
    return asked ? std::stof(asked) : 20;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Every scene that the game ships, but those that only ever join another one (the services kept across scenes, the
/// halls that the lobby and the games add next to themselves): a scene names them under a key such as
/// "EnvironmentSceneName" or "PersistentSceneToLoad", where the plain "SceneToLoad" names the next place to go.
std::vector<std::string> StandingScenes() {
    const std::filesystem::path folder = Content::InstalledFolders().front() / "scenes";
    std::vector<std::string> names;
    std::set<std::string> added;
    const std::regex adds(R"(\w+(SceneName|SceneToLoad):\s*(\w+))", std::regex::icase);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".yaml") continue;
        names.push_back(entry.path().stem().string());
        const std::string text = ReadText(entry.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), adds); match != std::sregex_iterator();
             ++match)
            added.insert((*match)[2]);
    }
    std::erase_if(names, [&](const std::string& name) { return added.contains(name); });
    std::ranges::sort(names);
    return names;
}

/// The same seed for a scene on every run and every machine.
unsigned SeedOf(const std::string& scene) {
    unsigned hash = 2166136261u;
    for (const char letter : scene) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    return hash;
}

class RandomInputInEveryScene : public PlayTest, public testing::WithParamInterface<std::string> {};

// Whatever random taps, swipes, drags, stick pushes and presses of the action button do in a scene, and wherever
// they lead, no exception escapes, no content fails, a loading screen always leads on, and the game draws and quits.
TEST_P(RandomInputInEveryScene, BringsNoFaultAndNoEndlessWait) {
    const std::string& scene = GetParam();
    GameOptions options;
    options.width = 1024;
    options.height = 768;
    Launch(scene, options);
    RandomPlayer player(*driver, SeedOf(scene));
    // Faults surface as DriveError from the driver's own frames.
    player.PlayUntil([] { return false; }, PlaySeconds());
    EXPECT_GT(player.Moves(), 0);
    driver->WaitUntil([] { return !Scenes::IsLoaded("Loading") && !Scenes::IsLoaded("Preloader"); },
                      "the loading screen to lead on");
    // A scene that a handler adds next to the lobby, such as the high five, shows nothing by itself: drawing it must
    // still bring no fault.
    driver->Measure();
    driver->Quit();
}

INSTANTIATE_TEST_SUITE_P(Shipped, RandomInputInEveryScene, testing::ValuesIn(StandingScenes()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace hoplark
