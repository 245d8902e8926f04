/*
 * Takes a scanned code through two requests that are polled once a frame: the first fills `Info`,
 * and the second locks the code, after which it is redeemed. `Redeem` takes effect only once the
 * info has been answered with an available state. The redeem is queued as a transaction, and its
 * contents join the local inventory at once, without waiting for the backend. `wrrInfo` and
 * `wrrLock` are set only while their request is pending, which is how the screen's polling sees
 * the end.
 */
#include "economy/cards/CardCodeClient.h"

#include "backend/ProfileClient.h"
#include "backend/screens/AwaitedRequests.h"
#include "backend/web/WebUtilities.h"
#include "economy/gifts/GiftClient.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {
namespace {

constexpr const char* kTradeName = "Trade";

}  // namespace

void CardCodeClient::Describe(Schema<CardCodeClient>& type) {
    type.Base<DebugBehaviour>()
        .Action("Redeem", &CardCodeClient::Redeem)
        .Action("RedeemCancel", &CardCodeClient::RedeemCancel)
        .Action("RedeemRetry", &CardCodeClient::RedeemRetry);
}

void CardCodeClient::OnCreate() {
    // Covers the lock alone; the info request is sent with `autoAbort` instead.
    World::Current().Service<AwaitedRequests>().Watch(
        *this, [this] { return !RedeemFinished() && NetworkFailure(); }, [this] { RedeemCancel(); });
}

void CardCodeClient::OnStart() {
    Start(StartUp());
}

Routine CardCodeClient::StartUp() {
    productDatabase = ProductDatabase::Instance();
    if (!productDatabase) co_return;
    co_await Until([this] { return !productDatabase || productDatabase->IsReady(); });
    // The wait also ends when the database is destroyed, so the reference is tested again.
    if (!productDatabase || !ProfileClient::Instance()) co_return;
    co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
    // Until this is set, `RequestInfo` ends in `infoAbort` and `Redeem` only logs a warning.
    profileClient = ProfileClient::Instance();
    giftClient = GiftClient::Instance();
}

std::string CardCodeClient::Service() const {
    return vault ? "/gift" : "/cards";
}

std::string CardCodeClient::EncodedCode() const {
    // A scanned text may hold characters that would end the parameter: "A&B" becomes "A%26B".
    return WebUtilities::UrlEncode(cardCode);
}

void CardCodeClient::RequestInfo(const std::string& code, bool isVault) {
    // A lock that is still unanswered belongs to the code before, and would redeem it under the new one's name.
    RedeemCancel();
    infoReady = infoAbort = false;
    cardCode = code;
    vault = isVault;
    if (wrrInfo) std::exchange(wrrInfo, {})->abort = true;
    if (!profileClient) {
        infoAbort = true;
        return DebugLogWarning("The profile is not ready for a code");
    }
    std::string url = Service() + "/info?code=" + EncodedCode() + "&";
    profileClient->AppendProfile(url);
    wrrInfo = profileClient->SendRequest(std::move(url), Json());
    wrrInfo->autoAbort = true;
    profileClient->RetryConnection();
}

void CardCodeClient::OnFrame() {
    PollInfo();
    PollLock();
}

void CardCodeClient::PollInfo() {
    if (!wrrInfo) return;
    if (wrrInfo->abort) {
        infoReady = false;
        infoAbort = true;
        wrrInfo = nullptr;
        return;
    }
    if (!wrrInfo->finished) return;
    // Emptied before the reply is read, so that the request counts as finished even if `ReadInfo`
    // throws.
    const Json reply = std::exchange(wrrInfo, {})->response;
    DebugLog(reply.Write());
    // Set for an unusable code as well: ready means answered, and `Info.state` says whether the
    // code can be redeemed.
    infoReady = true;
    Info = {};
    try {
        ReadInfo(reply);
    } catch (const std::exception& error) {
        // An unknown or spent code, or a reply that makes no sense: the screen shows that it cannot be used.
        DebugLogWarning(std::string("This code cannot be used: ") + error.what());
        // Replaces all of `Info`, so nothing read before the throw remains, and `Redeem` refuses
        // the state.
        Info = {.state = CardState::Expired};
    }
}

void CardCodeClient::ReadInfo(const Json& reply) {
    if (!reply.IsObject() || reply.Has("error")) throw std::runtime_error("the backend knows no such code");
    if (!vault && !(reply["card"].IsObject() && reply["code"].IsObject() && reply["batch"].IsObject()))
        throw std::runtime_error("the reply does not describe a card");
    // A vault reply is flat and serves as both card and code, while a card's reply has an object
    // for each.
    const Json& card = vault ? reply : reply["card"];
    const Json& code = vault ? reply : reply["code"];
    const bool treasure = !vault && reply["treasure"].AsBool();

    Info.contents.fromJSON(card);
    if (vault) {
        Info.name = kTradeName;
        // Only a gift of exactly one known product takes that product's name; an empty or mixed
        // one stays a "Trade".
        if (Info.contents.items.size() == 1) {
            const ProductEntry product = productDatabase->GetByIdx(Info.contents.firstProduct());
            if (product && product.data) Info.name = product.data->displayName;
        }
    } else {
        Info.name = card["name"].AsText();
    }
    Info.state = static_cast<CardState>(code["state"].AsInt());
    // The cast accepts any integer, so a number outside the enum's span must be caught here.
    if (Info.state < CardState::Available || Info.state > CardState::Expired) {
        throw std::runtime_error("the code's state is unknown");
    }
    Info.shareable = !vault && reply["batch"]["shareable"].AsBool();
    Info.autoscan = card["autoscan"].AsBool();
    Info.treasure = treasure;
    if (treasure) DebugLog("This card may have treasure!");
}

void CardCodeClient::Redeem() {
    // Each would pay twice on this device what the backend pays once.
    if (wrrLock) return DebugLogWarning("A redeem is already under way");
    Treasure = {};
    redeemSuccess = redeemAborted = false;
    if (!profileClient || !giftClient || !infoReady || Info.state != CardState::Available) {
        return DebugLogWarning("There is no code to redeem");
    }
    // This way needs no lock: `wrrLock` stays empty, so `RedeemFinished` is true at once.
    // `RedeemTransaction` may still take the success back.
    if (!vault && Info.shareable && !Info.treasure) {
        redeemSuccess = true;
        return RedeemTransaction();
    }
    std::string url = Service() + "/lock?code=" + EncodedCode() + "&";
    profileClient->AppendDeviceKey(url);
    // Not given up at a failure: the connection overlay offers to retry or cancel.
    wrrLock = profileClient->SendRequest(std::move(url), true);
    profileClient->RetryConnection();
}

void CardCodeClient::PollLock() {
    if (!wrrLock || !wrrLock->finished) return;
    const Json reply = std::exchange(wrrLock, {})->response;
    DebugLog(reply.Write());
    redeemSuccess = reply["success"].AsInt() != 0;
    // A refused lock leaves `Info.state` available, so the player can try again.
    if (!redeemSuccess) return;
    // Must come before `RedeemTransaction`, which adds the treasure's bonus to the contents.
    if (!vault && reply["treasure"].IsObject()) ReadTreasure(reply["treasure"]);
    RedeemTransaction();
}

void CardCodeClient::ReadTreasure(const Json& treasure) {
    try {
        if (treasure["bonus"].IsObject()) Treasure.bonus.fromJSON(treasure["bonus"]);
    } catch (const std::exception& error) {
        DebugLogWarning(std::string("The treasure's bonus is unreadable: ") + error.what());
    }
    if (treasure["messages"].IsArray()) {
        for (const Json& message : treasure["messages"].Items()) Treasure.messages.push_back(message.AsText());
    }
    const Json& progress = treasure["progress"];
    // Only the first entry counts. Without one, both numbers keep the 0 that `Redeem` reset them
    // to.
    if (progress.IsArray() && progress.Size() > 0 && progress[size_t{0}].IsObject()) {
        const Json& first = progress[size_t{0}];
        Treasure.progress = first["progress"].AsInt();
        Treasure.total = first["total"].AsInt();
    }
}

void CardCodeClient::RedeemTransaction() {
    try {
        // Queued before anything is given: if this throws, the inventory is untouched and the code
        // stays available.
        profileClient->PushTransaction(Service() + "/redeem", "code=" + EncodedCode());
    } catch (const std::exception& error) {
        redeemSuccess = false;
        return DebugLogError(std::string("The redeem could not be queued: ") + error.what());
    }
    // A second tap must not pay again.
    Info.state = CardState::Redeemed;
    giftClient->AddBundleToInventoryLocal(RewardBundle::combine(Info.contents, Treasure.bonus));
}

void CardCodeClient::RedeemCancel() {
    // `RequestInfo` calls this for every new code, so without a pending lock nothing is sent.
    if (!wrrLock) return;
    // A reply that still comes is never read.
    std::exchange(wrrLock, {})->abort = true;
    redeemAborted = true;
    try {
        // The path and code come from `vault` and `cardCode`, so `RequestInfo` must call this
        // before it replaces them.
        profileClient->PushTransaction(Service() + "/cancel", "code=" + EncodedCode());
    } catch (const std::exception& error) {
        DebugLogError(std::string("The cancel could not be queued: ") + error.what());
    }
}

void CardCodeClient::RedeemRetry() {
    // Sends no second lock; `wrrLock` stays pending while the profile client tries the connection
    // again.
    if (profileClient) profileClient->RetryConnection();
}

bool CardCodeClient::NetworkFailure() const {
    // A missing profile client counts as a failure, since no answer can then be expected.
    return !profileClient || profileClient->CriticalNetworkError();
}

}  // namespace hoplark
