#pragma once

#include <memory>
#include <string>

#include "core/singletons/SceneSingleton.h"
#include "economy/cards/CardInfo.h"

namespace hoplark {

class GiftClient;
class Json;
class ProductDatabase;
class ProfileClient;
struct WebRequestResponse;

/// Looks up a scanned code (a park's printed card, or another player's vault gift shown as a trade), locks it for this
/// player, redeems it and applies what it gives to the local profile. The scanning screen calls `RequestInfo` and
/// polls until `InfoReady` or `InfoAbort`, then calls `Redeem` and polls until `RedeemFinished`. The connection
/// overlay offers retry and cancel while a lock is stuck.
class CardCodeClient : public SceneSingleton<CardCodeClient> {
public:
    CardInfo Info;         ///< of the last answered request
    RedeemBonus Treasure;  ///< of the last lock

    static void Describe(Schema<CardCodeClient>& type);

    /// Made, to last across scenes, when no scene has one, so that a scan in any scene can be redeemed.
    static Ref<CardCodeClient> Instance() {
        AllowLazyInstantiation() = true;
        return SceneSingleton::Instance();
    }

    /// `vault`: the code is a vault gift's, not a card's.
    void RequestInfo(const std::string& code, bool vault);
    bool InfoFinished() const { return !wrrInfo; }
    bool InfoReady() const { return infoReady; }
    bool InfoAbort() const { return infoAbort; }

    /// Redeems the code that `Info` describes, locking it first unless it is a shareable card without treasure.
    void Redeem();
    bool RedeemFinished() const { return !wrrLock; }
    bool RedeemSuccess() const { return redeemSuccess; }
    bool RedeemAborted() const { return redeemAborted; }
    /// Gives up a lock that has not been answered, and tells the backend to release it.
    void RedeemCancel();
    void RedeemRetry();
    bool NetworkFailure() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Routine StartUp();
    void PollInfo();
    void PollLock();
    void ReadInfo(const Json& reply);
    void ReadTreasure(const Json& treasure);
    void RedeemTransaction();
    /// "/cards" or "/gift".
    std::string Service() const;
    std::string EncodedCode() const;

    Ref<ProductDatabase> productDatabase;
    Ref<GiftClient> giftClient;
    Ref<ProfileClient> profileClient;
    std::string cardCode;
    bool vault = false;
    std::shared_ptr<WebRequestResponse> wrrInfo;
    bool infoReady = false;
    bool infoAbort = false;
    std::shared_ptr<WebRequestResponse> wrrLock;
    bool redeemSuccess = false;
    bool redeemAborted = false;
};

}  // namespace hoplark
