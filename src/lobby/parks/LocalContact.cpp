/*
 * Takes a copy of the current park once the localizer has one, then opens phone and map links made
 * from it. The copy is not refreshed, so a later change of park does not reach these buttons.
 */
#include "lobby/parks/LocalContact.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/AddressOpener.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

constexpr size_t kShortestPhone = 3;

}  // namespace

void LocalContact::Describe(Schema<LocalContact>& type) {
    type.Base<DebugBehaviour>()
        .Field("callButton", &LocalContact::callButton)
        .Action("Call", &LocalContact::Call)
        .Action("OpenMap", &LocalContact::OpenMap);
}

void LocalContact::OnEnable() {
    // Enabling again after the park is known starts no second wait.
    if (!localHoplark) Start(WaitForPark());
}

Routine LocalContact::WaitForPark() {
    co_await Until([] { return HoplarkLocalizer::Instance() && HoplarkLocalizer::Instance()->FoundLocalHoplark(); });
    localHoplark = HoplarkLocalizer::Instance()->GetNearbyHoplark();
    // A number of one or two characters is treated as none, so "-" hides the button.
    if (callButton) callButton->Owner().SetActive(localHoplark->phone.size() >= kShortestPhone);
}

std::string LocalContact::CallLink(const HoplarkLocation& park) {
    return "tel:" + Url::Escape(park.phone, "+");
}

std::string LocalContact::MapLink(const HoplarkLocation& park) {
    const std::string place = fmt::format("{:.6f},{:.6f}", park.location.x, park.location.y);
    // The name is unescaped first so that one arriving already escaped is not escaped twice, with
    // "%20" turning into "%2520".
    return fmt::format("geo:{}?q={}({})", place, place, Url::Escape(Url::Unescape(park.name)));
}

void LocalContact::Call() {
    if (localHoplark) AddressOpener::Current().Open(CallLink(*localHoplark));
}

void LocalContact::OpenMap() {
    if (!localHoplark) return;
    DebugLog("opening map");
    AddressOpener::Current().Open(MapLink(*localHoplark));
}

}  // namespace hoplark
