#pragma once

#include <memory>

#include "core/singletons/SceneSingleton.h"
#include "lobby/kiosk/FranchiseStats.h"

namespace hoplark {

class ProductDatabase;
class ProfileClient;
struct WebRequestResponse;

/// Asks the backend what the park's screen shows its staff: the park's statistics and its redemption history. It waits
/// for the product table and the profile client and then stands down unless something has made it ready to be
/// polled; a ready client sends its two requests and takes their replies each frame.
class FranchiseClient : public SceneSingleton<FranchiseClient> {
public:
    bool IsReady = false;     ///< the client may be polled
    bool StatsReady = false;  ///< statistics have come at least once
    int StatsChanged = 0;     ///< grows with each statistics reply
    FranchiseStats Stats;
    bool HistoryReady = false;
    int HistoryChanged = 0;
    FranchiseHistory History;
    Ref<ProductDatabase> productDatabase;
    Ref<ProfileClient> profileClient;

    static void Describe(Schema<FranchiseClient>& type);

    FranchiseClient();
    ~FranchiseClient() override;

    void OnStart() override;
    void OnFrame() override;

    void SynchronizeStats();
    void SynchronizeHistory();

private:
    Routine StartUp();
    /// Takes the request out of flight once it has ended, and says whether it brought a reply.
    static std::shared_ptr<WebRequestResponse> Ended(std::shared_ptr<WebRequestResponse>& request);
    void TakeStats(const Json& reply);
    void TakeHistory(const Json& reply);

    std::shared_ptr<WebRequestResponse> wrrStats;
    std::shared_ptr<WebRequestResponse> wrrHistory;
};

}  // namespace hoplark
