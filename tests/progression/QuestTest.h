#pragma once

#include <functional>

#include "backend/BackendTest.h"
#include "platform/InstallationSettings.h"
#include "progression/ProgressionTypes.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"
#include "server/ServerCall.h"
#include "server/store/Profiles.h"
#include "server/store/Quests.h"

namespace hoplark {

/// The quest and achievement clients in a scene, beside a profile client that talks to the real backend with the
/// sample world.
class QuestTest : public BackendTest {
public:
    /// What a game reports, in the groups of one configuration.
    using Event = std::function<QuestProgress(const QuestConfig&)>;

protected:
    static constexpr const char* kQuestScene = R"(
- name: Client
  ProfileClient: {}
- name: Quests
  QuestClientPrivate: {}
  AchievementClient: {}
)";

    QuestTest() { RegisterProgressionTypes(TypeRegistry::Current()); }
    ~QuestTest() override { Stop(); }

    static QuestClientPrivate& Quests() { return *QuestClientPrivate::Instance(); }
    static AchievementClient& Achievements() { return *AchievementClient::Instance(); }
    static const QuestConfig& Config() { return Quests().QuestConfig(); }
    static VarointData& Block() { return Client().Varoint(); }
    static int Lifetime(QuestCounter counter) { return Block().QuestCount[static_cast<int>(counter)]; }

    const ServerContent serverContent{ServerContent::InstalledFolder()};

    /// Starts the game's side and waits until the quests are in from the cache.
    void Begin() {
        Load(kQuestScene);
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Quests().IsReady(); }));
    }
    void Stop() {
        for (const char* name : {"Quests", "Client"}) {
            if (const Ref<Node> node = Scenes::FindNamed(name)) node->DestroyNow();
        }
    }
    /// Until nothing is awaited and every transaction is through.
    void Settle() {
        ASSERT_TRUE(RunUntil([] {
            Client().RetryConnection();
            return !Quests().IsFetching() && Client().WaitingTransactions() == 0;
        }));
        Rest();
    }
    /// Fetches the list and waits for it and its definitions.
    void Fetch() {
        Quests().FetchQuestStatus();
        Settle();
    }
    /// A finished game's progress, counted by the game and by the backend as the reward's transaction has it counted.
    /// The backend counts first, as its transaction would reach it before any later request.
    void Play(const Event& event) {
        Database database(BackendService::DatabaseIn(backend.Folder()));
        const ServerSettings settings{InstallationSettings(backend.Folder(), {})};
        const ServerRequest request{HttpMethod::Post, "/rewards/grant", QueryMembers(""), ""};
        const ServerCall call{request, database, settings, serverContent, 0, RegisteredDevice{.profile = ProfileId()}};
        database.Atomically([&] {
            VarointData block = Profiles::ReadBlock(database, ProfileId());
            Quests::CountProgress(call, block, serverContent.questConfig, event(serverContent.questConfig));
            Profiles::WriteBlock(database, ProfileId(), block);
        });
        Quests().ApplyProgress(event(Config()));
    }
    static Event Game(GameType game, GameDifficulty difficulty, GameRanking ranking) {
        return [=](const QuestConfig& config) {
            QuestProgress progress;
            progress.Add(config.GetGameCounter(game, difficulty, ranking), 1);
            return progress;
        };
    }

    /// The backend's own view of the player's quests.
    Json ServerList() {
        std::string url = "/quest/list?";
        Client().AppendDeviceKey(url);
        const auto request = Client().SendRequest(url, Json());
        Pass();
        return request->finished ? request->response : Json();
    }
    /// The status of each active quest, by id, as the backend's list has them.
    static QuestClient::QuestStatuses Statuses(const Json& list) {
        QuestClient::QuestStatuses statuses;
        for (auto& [id, status] : QuestList::Read(list).active) statuses[id] = status;
        return statuses;
    }
};

}  // namespace hoplark
