#include <set>
#include <thread>

#include "backend/ProfileClient.h"
#include "platform/Files.h"
#include "play/LobbyVisit.h"
#include "support/TestBackend.h"

namespace hoplark {
namespace {

using Fault = TestBackend::Fault;

/// The game on a backend whose first reply to each kind of request comes garbled, one way in each test. The game must
/// neither fault nor hang, must get through on a later go, and must say in its log what went wrong.
class GarbledReplies : public LobbyVisit, public testing::WithParamInterface<Fault> {
protected:
    GarbledReplies() {
        backend.Sabotage([this](const ServerRequest& request) {
            const std::scoped_lock lock(mutex_);
            if (!seen_.insert(request.path).second) return Fault::None;
            garbled_.push_back(request.path);
            return GetParam();
        });
    }

    /// Opens the game at `scene`. The profile's worker pauses for a second of real time after a pass that failed,
    /// which the driver's game time would outrun: each frame here takes a few milliseconds.
    void Visit(const std::string& scene) {
        GameOptions options;
        options.scene = scene;
        options.platform.dataFolder = dataFolder.Path();
        options.platform.virtualTime = CalendarTime{2025, 5, 14, 12};
        options.platform.settings = {"backendUrl=" + backend.Url(), "caFile=" + backend.CaFile().string()};
        driver.emplace(options);
        driver->WaitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                return Scenes::IsLoaded(scene);
            },
            "the scene");
    }

    std::vector<std::string> Garbled() const {
        const std::scoped_lock lock(mutex_);
        return garbled_;
    }

    mutable std::mutex mutex_;
    std::set<std::string> seen_;
    std::vector<std::string> garbled_;
    /// Last, since its threads call the saboteur.
    TestBackend backend{{}, CalendarTime{2025, 5, 14, 12}};

    void TearDown() override { driver.reset(); }
};

TEST_P(GarbledReplies, TheGameGetsIntoTheLobbyAndThroughItsScenesAndSaysWhatWentWrong) {
    Visit("Lobby");
    driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
    driver->WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
    // The home park is picked from those near the player, whom the welcome places: one that came garbled is asked for
    // again.
    CheckInAsNewPlayer(*driver, "Pia", kHomePark);
    driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "the intro");
    WaitForTheNews(*driver);
    driver->Wait(3);
    for (const char* scene : {"Account", "Wardrobe", "FranchiseSelectionScene", "Lobby"}) {
        SCOPED_TRACE(scene);
        EXPECT_NO_THROW(Visit(scene));
        driver->Wait(3);
    }
    EXPECT_TRUE(ProfileClient::Instance()->ReadyForAction());
    driver.reset();

    // Most clients log a failure without naming the request, so each garbled reply cannot be matched to its line.
    const std::vector<std::string> garbled = Garbled();
    EXPECT_THAT(garbled, testing::IsSupersetOf({"/profile/create", "/tuning/update", "/quest/list", "/gift/list",
                                                "/lobby/players", "/friends/list", "/highscores/get"}))
        << "the run meets the profile's requests and the other clients' direct ones";
    int warnings = 0;
    for (const std::string& line : Strings::Split(log.Text(), '\n')) {
        warnings += line.starts_with("warning: ") || line.starts_with("error: ");
    }
    EXPECT_GE(warnings, 5) << "each of the profile's first five requests failed once";
}

std::string NameOf(const testing::TestParamInfo<Fault>& info) {
    constexpr std::array kNames{"CutShort", "Noise", "WrongTypes", "HtmlPage", "EmptyBody", "WrongStatus"};
    return kNames.at(static_cast<size_t>(info.param) - static_cast<size_t>(Fault::CutShort));
}

INSTANTIATE_TEST_SUITE_P(All, GarbledReplies, testing::ValuesIn(TestBackend::kGarbled), NameOf);

}  // namespace
}  // namespace hoplark
