#pragma once

#include <functional>

#include "avatar/AvatarTypes.h"
#include "backend/BackendTest.h"
#include "economy/EconomyTypes.h"
#include "economy/gifts/GiftClient.h"
#include "economy/rules/InventoryRules.h"
#include "platform/InstallationSettings.h"
#include "progression/ProgressionTypes.h"
#include "progression/QuestsSettled.h"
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
- name: Products
  ProductDatabase: {folder: products}
- name: Economy
  InventoryClient: {}
  GiftClient: {}
- name: Quests
  QuestClientPrivate: {}
  AchievementClient: {}
)";

    QuestTest() {
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterProgressionTypes(TypeRegistry::Current());
        backend.Sabotage([this](const ServerRequest& request) {
            CountOnServer(request);
            return Fault::None;
        });
    }
    ~QuestTest() override {
        Stop();
        backend.Sabotage({});
    }

    static QuestClientPrivate& Quests() { return *QuestClientPrivate::Instance(); }
    static AchievementClient& Achievements() { return *AchievementClient::Instance(); }
    static const QuestConfig& Config() { return Quests().QuestConfig(); }
    static VarointData& Block() { return Client().Varoint(); }
    static int Lifetime(QuestCounter counter) { return Block().QuestCount[static_cast<int>(counter)]; }

    const ServerContent serverContent{ServerContent::InstalledFolder()};

private:
    struct PlayedEvent {
        std::string profile;
        Event event;
        bool counted;
    };

    /// On the backend's thread, just before it applies the transaction that stands for the event.
    void CountOnServer(const ServerRequest& request) {
        const std::string name = request.query.First("name").value_or("");
        if (request.path != "/survey/submit" || !name.starts_with("progress-")) return;
        const std::scoped_lock lock(eventsMutex_);
        PlayedEvent& played = events_.at(std::stoul(name.substr(9)));
        // A copy sent again after a lost reply is not applied again.
        if (std::exchange(played.counted, true)) return;
        Database database(BackendService::DatabaseIn(backend.Folder()));
        const ServerSettings settings{InstallationSettings(backend.Folder(), {})};
        const ServerCall call{request,       database, settings,
                              serverContent, 0,        RegisteredDevice{.profile = played.profile}};
        database.Atomically([&] {
            VarointData block = Profiles::ReadBlock(database, played.profile);
            Quests::CountProgress(call, block, serverContent.questConfig, played.event(serverContent.questConfig));
            Profiles::WriteBlock(database, played.profile, block);
        });
    }

    std::mutex eventsMutex_;
    std::vector<PlayedEvent> events_;

protected:
    /// Starts the game's side and waits until the quests are in from the cache.
    void Begin() {
        Load(kQuestScene);
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Quests().IsReady() && GiftClient::Instance()->IsReady(); }));
    }
    void Stop() {
        for (const char* name : {"Quests", "Economy", "Products", "Client"}) {
            if (const Ref<Node> node = Scenes::FindNamed(name)) node->DestroyNow();
        }
    }
    /// Until nothing is awaited and every transaction is through.
    void Settle() {
        ASSERT_TRUE(RunUntil(QuestsSettled));
        Rest();
    }
    /// Fetches the list and waits for it and its definitions.
    void Fetch() {
        Quests().FetchQuestStatus();
        Settle();
    }
    /// A finished game's progress, counted by the game at once, and by the backend when a transaction queued in its
    /// place arrives, as the reward's own transaction has it counted.
    void Play(const Event& event) {
        size_t number = 0;
        {
            const std::scoped_lock lock(eventsMutex_);
            number = events_.size();
            events_.push_back({ProfileId(), event, false});
        }
        Submit("progress-" + std::to_string(number));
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
