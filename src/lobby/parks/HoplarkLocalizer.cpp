/*
 * Works out which park counts as the player's current one, and answers questions about it and
 * about the home park. StartUp drives this: it waits for the profile, reads the park list, tries
 * to locate the device, then keeps the nearest park or switches to the home park. The shared state
 * is hoplarkLocations; hoplarkLocationMap and nearbyHoplark refer to it by index, with -1 meaning
 * that no park has been picked yet. Other behaviours wait on FoundLocalHoplark, which turns true
 * as soon as that index is set.
 */
#include "lobby/parks/HoplarkLocalizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "platform/Clock.h"
#include "platform/LocationService.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

using namespace LobbyGlobals;
constexpr int kHomeParkChangeDays = 7;
constexpr int kFirstLaunchDays = 2;
constexpr float kEarthRadiusKm = 6371;
constexpr float kDegreesToRadians = 0.017453292f;

std::string FixText(const LocationData& fix) {
    return fmt::format("{} {} {} {} {}", fix.latitude, fix.longitude, fix.altitude, fix.horizontalAccuracy,
                       fix.timestamp);
}

}  // namespace

void HoplarkLocalizer::Describe(Schema<HoplarkLocalizer>& type) {
    type.Base<DebugBehaviour>()
        .Action("SetCurrentHoplarkHomeBase", &HoplarkLocalizer::SetCurrentHoplarkHomeBase)
        .Action("SetHoplarkHomeBase", &HoplarkLocalizer::SetHoplarkHomeBase)
        .Action("RelocateToHomeBase", &HoplarkLocalizer::RelocateToHomeBase)
        .Action("ForceHomeBase", &HoplarkLocalizer::ForceHomeBase);
}

void HoplarkLocalizer::OnStart() {
    Start(StartUp());
}

Routine HoplarkLocalizer::StartUp() {
    // The home park and the tuning documents both come from the profile client, so neither can be
    // read before it is ready.
    co_await Until([] { return ProfileClient::Instance() && ProfileClient::Instance()->ReadyForAction(); });
    homeBase = ProfileClient::Instance()->AccessVariable("HomeBase", "");
    ReadLocations();
    for (int attempt = 0; attempt < REPEATSEARCHAMOUNT; ++attempt) {
        if (!localized) co_await LocationSearch();
        if (localized) {
            FindClosestHoplark();
            break;
        }
        // This pause also follows the last failed try, so ten failures add 50 s of pauses to the
        // time the searches take.
        co_await Seconds(SEARCHINTERVAL);
    }
    if (AtLocalHoplark()) {
        if (const Ref<QuestClient> quests = QuestClient::Instance()) quests->AddVisitedHoplark(GetNearbyHoplark()->id);
    } else {
        // Reached when the device was not located or the nearest park is too far away. Without a
        // stored home park this changes nothing: a distant nearest park stays current, and an
        // unlocated player has none.
        RelocateToHomeBase();
    }
    // Set last, so that whoever sees it true also sees the park that the start-up settled on.
    searchDone_ = true;
}

std::vector<HoplarkLocation> HoplarkLocalizer::ReadParks(const Json& franchise) {
    std::vector<HoplarkLocation> parks;
    for (const auto& [id, member] : franchise.Members()) {
        // Skipped without the warning that an unusable park gets.
        if (id == "_id") continue;
        HoplarkLocation park = HoplarkLocation::FromJson(id, member);
        if (park.IsValid()) {
            parks.push_back(std::move(park));
        } else {
            Log::Warning("HoplarkLocalizer : the park '{}' has no name or no place, and is left out", id);
        }
    }
    return parks;
}

// Both containers are emptied first, so a missing document leaves no parks rather than a stale
// list or map.
void HoplarkLocalizer::ReadLocations() {
    hoplarkLocations.clear();
    hoplarkLocationMap.clear();
    const TuningDocuments::Document franchise = ProfileClient::Instance()->Tuning().Find("franchise");
    if (!franchise) {
        DebugLogWarning("there is no tuning document 'franchise', so there are no parks");
        return;
    }
    // From here on the order matters: the map and nearbyHoplark hold positions in this list, so
    // sorting it or removing a park would make them point at the wrong one.
    hoplarkLocations = ReadParks(*franchise);
    // A repeated id leads to its later park; both stay in the list.
    for (int i = 0; i < static_cast<int>(hoplarkLocations.size()); ++i) hoplarkLocationMap[hoplarkLocations[i].id] = i;
}

// The device's own position is preferred. The backend's guess is the fallback when the service is
// switched off, times out, fails or gives no usable fix.
Routine HoplarkLocalizer::LocationSearch() {
    if (LocationService::Current().isEnabledByUser()) co_await LocateViaService();
    if (!localized) co_await LocateViaGeoIP();
}

Routine HoplarkLocalizer::LocateViaService() {
    LocationService& service = LocationService::Current();
    service.Start(kDesiredAccuracy);
    // 80 looks, 0.25 s apart, give the service about 20 s to start.
    int waits = kServiceWaits;
    while (service.status() == LocationService::Status::Initializing && waits-- > 0) co_await Seconds(kServiceWait);
    // The counter drops below 0 only when the service is still initializing after the last wait.
    // If it becomes ready during that wait, the status test ends the loop first and the counter
    // stays at 0, which is not a timeout.
    if (waits < 0) {
        service.Stop();
        DebugLog("Timed out");
    } else if (service.status() == LocationService::Status::Failed) {
        service.Stop();
        DebugLog("Unable to determine device location");
    } else {
        const LocationData fix = service.lastData();
        DebugLog("Location: " + FixText(fix));
        location = {fix.latitude, fix.longitude};
        // A fix of exactly (0, 0) counts as no position, so LocationSearch goes on to the
        // backend's guess. One zero coordinate alone is accepted.
        localized = fix.latitude != 0 || fix.longitude != 0;
    }
}

Routine HoplarkLocalizer::LocateViaGeoIP() {
    DebugLog("Get GeoIP from ProfileClient");
    if (!ProfileClient::Instance()) {
        DebugLogWarning("No ProfileClient in scene for GeoIP");
        co_return;
    }
    // The client can disappear during the wait. That also ends the wait, and is why the client is
    // fetched and tested again below.
    co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
    const Ref<ProfileClient> client = ProfileClient::Instance();
    if (client && client->HasGeoIP()) {
        location = {client->Latitude(), client->Longitude()};
        localized = true;
        DebugLog(fmt::format("GeoIP found: lat {}, long {}", location.x, location.y));
    } else {
        DebugLog("No GeoIP available");
    }
    co_await NextFrame();
}

// Measures every park, not just the winner, because GetClosestHoplarks sorts by the stored
// distances and AtLocalHoplark tests one of them.
void HoplarkLocalizer::FindClosestHoplark() {
    if (!localized || hoplarkLocations.empty()) return;
    float best = INFINITY;
    for (int i = 0; i < static_cast<int>(hoplarkLocations.size()); ++i) {
        HoplarkLocation& park = hoplarkLocations[i];
        park.distance = DistanceBetweenPointsInKM(park.location, location);
        DebugLog(fmt::format("{}: {} km", park.name, park.distance));
        // The comparison is strict, so of two equally near parks the earlier in the document wins.
        if (park.distance < best) {
            best = park.distance;
            nearbyHoplark = i;
        }
    }
    const HoplarkLocation& closest = hoplarkLocations[nearbyHoplark];
    DebugLog(fmt::format("The closest hoplark to your location is {} at a distance of {} km", closest.name,
                         closest.distance));
}

// The haversine formula, with x as latitude and y as longitude. From (0, 0) to (1, 0) the half
// angle is 0.5 degrees, a is about 0.000076, and the result is about 111.2 km. The cosines shrink
// the longitude part away from the equator: one degree of longitude at latitude 60 is about half
// as long.
float HoplarkLocalizer::DistanceBetweenPointsInKM(Vec2 centre, Vec2 town) {
    const float halfLatitude = std::sin((town.x - centre.x) * kDegreesToRadians / 2);
    const float halfLongitude = std::sin((town.y - centre.y) * kDegreesToRadians / 2);
    const float a = halfLatitude * halfLatitude + halfLongitude * halfLongitude *
                                                      std::cos(centre.x * kDegreesToRadians) *
                                                      std::cos(town.x * kDegreesToRadians);
    return kEarthRadiusKm * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// The pointer leads into hoplarkLocations, so it must not be kept across ReadLocations, which
// refills that list.
const HoplarkLocation* HoplarkLocalizer::Park(std::string_view id) const {
    const auto found = hoplarkLocationMap.find(id);
    return found == hoplarkLocationMap.end() ? nullptr : &hoplarkLocations[found->second];
}

std::string HoplarkLocalizer::HomeBaseId() const {
    return homeBase ? homeBase->asString() : "";
}

// A stored id that is not in the park list counts as having no home park.
bool HoplarkLocalizer::HasHomeBase() const {
    return Park(HomeBaseId()) != nullptr;
}

std::optional<HoplarkLocation> HoplarkLocalizer::GetHomeBaseLocation() const {
    return GetLocationViaHomeBase(HomeBaseId());
}

std::optional<HoplarkLocation> HoplarkLocalizer::GetNearbyHoplark() const {
    if (!FoundLocalHoplark()) return std::nullopt;
    return hoplarkLocations[nearbyHoplark];
}

std::string HoplarkLocalizer::HomeParkName() const {
    const HoplarkLocation* park = Park(HomeBaseId());
    return park ? park->name : std::string();
}

std::string HoplarkLocalizer::CurrentParkName() const {
    return FoundLocalHoplark() ? hoplarkLocations[nearbyHoplark].name : std::string();
}

std::optional<HoplarkLocation> HoplarkLocalizer::GetLocationViaHomeBase(const std::string& id) const {
    const HoplarkLocation* park = Park(id);
    return park ? std::optional(*park) : std::nullopt;
}

bool HoplarkLocalizer::HasPrizeLevel(PrizeLevel level) const {
    if (const HoplarkLocation* home = Park(HomeBaseId())) return home->HasPrizeLevel(level);
    if (FoundLocalHoplark()) return hoplarkLocations[nearbyHoplark].HasPrizeLevel(level);
    return true;
}

void HoplarkLocalizer::SetCurrentHoplarkHomeBase() {
    if (FoundLocalHoplark()) SetHoplarkHomeBase(hoplarkLocations[nearbyHoplark].id);
}

// Stores the id without checking it against the park list, and leaves the current park alone;
// RelocateToHomeBase is what switches to it. The variable is fetched here if StartUp has not got
// that far.
void HoplarkLocalizer::SetHoplarkHomeBase(const std::string& id) {
    if (!homeBase) {
        if (!ProfileClient::Instance()) return DebugLogError("there is no profile to keep the home park in");
        homeBase = ProfileClient::Instance()->AccessVariable("HomeBase", "");
    }
    homeBase->SetString(id);
}

void HoplarkLocalizer::RelocateToHomeBase() {
    DebugLog("Relocating To Homebase");
    if (!HomeBaseId().empty()) SetClosestHoplark(HomeBaseId());
}

// Moves the index but not the distances, so AtLocalHoplark then judges the new park by its own
// distance from the device.
bool HoplarkLocalizer::SetClosestHoplark(const std::string& id) {
    if (const auto found = hoplarkLocationMap.find(id); found != hoplarkLocationMap.end()) {
        nearbyHoplark = found->second;
        return true;
    }
    return FoundLocalHoplark();
}

std::optional<std::vector<HoplarkLocation>> HoplarkLocalizer::GetClosestHoplarks(int count) const {
    if (!localized || hoplarkLocations.empty()) return std::nullopt;
    // Sorts a copy, since the indexes rely on the order of the original. The sort is stable, so
    // parks at equal distance stay in document order.
    std::vector<HoplarkLocation> sorted = hoplarkLocations;
    std::ranges::stable_sort(sorted, {}, &HoplarkLocation::distance);
    // The count is held between 0 and the number of parks: 10 asked of 4 gives 4, and -1 gives an
    // empty list.
    sorted.resize(std::min(static_cast<size_t>(std::max(count, 0)), sorted.size()));
    return sorted;
}

// Having no parks at all gives nullopt, while parks of which none match give an empty list. The
// comparison works because FromJson stores the codes in capitals.
std::optional<std::vector<HoplarkLocation>> HoplarkLocalizer::GetStateHoplarks(const std::string& stateCode) const {
    if (hoplarkLocations.empty()) return std::nullopt;
    const std::string code = Strings::Upper(stateCode);
    std::vector<HoplarkLocation> found;
    for (const HoplarkLocation& park : hoplarkLocations) {
        if (park.state != code) continue;
        DebugLog("Found " + park.name);
        found.push_back(park);
    }
    return found;
}

std::optional<std::vector<HoplarkLocation>> HoplarkLocalizer::GetCountryHoplarks(const std::string& countryCode) const {
    const std::string code = Strings::Upper(countryCode);
    if (hoplarkLocations.empty() || code == "US") return std::nullopt;
    std::vector<HoplarkLocation> found;
    for (const HoplarkLocation& park : hoplarkLocations) {
        if (park.country != code) continue;
        DebugLog("Found " + park.name);
        found.push_back(park);
    }
    return found;
}

bool HoplarkLocalizer::AtLocalHoplark() const {
    return FoundLocalHoplark() && hoplarkLocations[nearbyHoplark].distance < HOPLARKMAXIMUMDISTANCE;
}

// Tells only that the current park is the home park, which is also so after relocating from far
// away. CanChangeHomebase therefore asks AtLocalHoplark as well.
bool HoplarkLocalizer::AtHomeBase() const {
    return HasHomeBase() && FoundLocalHoplark() && hoplarkLocations[nearbyHoplark].id == HomeBaseId();
}

uint64_t HoplarkLocalizer::StartOfDay(int daysBack) {
    CalendarTime today = Clock::Current().Local();
    today.hour = today.minute = today.second = today.millisecond = 0;
    constexpr int64_t kDayMs = int64_t{24} * 60 * 60 * 1000;
    // Clamped before the cast, because a negative value would wrap to a huge unsigned one and make
    // any ordinary timestamp look older. On a Thursday at 15:30, two days back gives Tuesday
    // 00:00.
    return static_cast<uint64_t>(std::max<int64_t>(today.UnixMs() - daysBack * kDayMs, 0));
}

// Counts calendar days, not hours. After a change on a Monday at 15:00, the limit on the next
// Monday is that first Monday 00:00, so the answer is still no; on Tuesday the limit has passed
// the change and the answer is yes. A variable not yet fetched counts as changed at 0.
bool HoplarkLocalizer::CanChangeHomebase() const {
    if (AtLocalHoplark() && AtHomeBase()) return false;
    const uint64_t changed = homeBase ? homeBase->timestamp() : 0;
    return changed < StartOfDay(kHomeParkChangeDays);
}

// The caller has to know that the player lacks a home park, as nothing here tests it. If
// "FirstTimeLaunch" was written on a Monday and does not read true, the limit passes it on
// Thursday, when it becomes Tuesday 00:00. The flag is only raised here, not lowered.
void HoplarkLocalizer::ForceHomeBase() {
    const Ref<ProfileClient> client = ProfileClient::Instance();
    if (!client) return;
    const std::shared_ptr<ProfileVariable> firstLaunch = client->AccessVariable("FirstTimeLaunch", "");
    if (firstLaunch->asBool()) return;
    if (firstLaunch->timestamp() < StartOfDay(kFirstLaunchDays))
        DialogueSystem::SetGlobalBoolean(kMustChooseHomePark, true);
}

}  // namespace hoplark
