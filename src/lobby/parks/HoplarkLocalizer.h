#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/SceneSingleton.h"
#include "lobby/parks/HoplarkLocation.h"
#include "progression/scores/PlayerParks.h"

namespace hoplark {

class Json;
class ProfileVariable;

/// Knows the chain's parks, finds where the device is, and picks the park the player is at: the nearest, or the home
/// park when the nearest is 5 km or more away. The home park is the profile variable "HomeBase", so it follows the
/// player to other devices. The park list is the tuning document "franchise"; the position is the device's, else the
/// one that the backend guessed from the connection.
class HoplarkLocalizer : public SceneSingleton<HoplarkLocalizer>, public PlayerParks {
public:
    static constexpr int REPEATSEARCHAMOUNT = 10;
    static constexpr float SEARCHINTERVAL = 5;          ///< seconds between tries to locate the device
    static constexpr float HOPLARKMAXIMUMDISTANCE = 5;  ///< km: a park closer than this is the one the player is at
    static constexpr float kDesiredAccuracy = 1000;     ///< metres
    static constexpr float kServiceWait = 0.25f;        ///< seconds between looks at a starting location service
    static constexpr int kServiceWaits = 80;

    static void Describe(Schema<HoplarkLocalizer>& type);

    void OnStart() override;

    bool HasHomeBase() const;
    std::optional<HoplarkLocation> GetHomeBaseLocation() const;
    /// The current park: the nearest, or the home park once relocation has replaced it.
    std::optional<HoplarkLocation> GetNearbyHoplark() const;
    bool FoundLocalHoplark() const { return nearbyHoplark >= 0; }
    /// For a friend's home park.
    std::optional<HoplarkLocation> GetLocationViaHomeBase(const std::string& id) const;
    std::string HomeParkName() const override;
    std::string CurrentParkName() const override;
    /// The home park's prizes, else the current park's; true when neither is known.
    bool HasPrizeLevel(PrizeLevel level) const;

    void SetCurrentHoplarkHomeBase();
    void SetHoplarkHomeBase(const std::string& id);
    void RelocateToHomeBase();
    /// Whether a current park is set afterwards; an unknown id leaves it as it was.
    bool SetClosestHoplark(const std::string& id);

    /// Nothing before the device is located, or without parks.
    std::optional<std::vector<HoplarkLocation>> GetClosestHoplarks(int count) const;
    /// Nothing without parks. The code may be in either case.
    std::optional<std::vector<HoplarkLocation>> GetStateHoplarks(const std::string& stateCode) const;
    /// Nothing without parks, and for "US", whose parks are found by state.
    std::optional<std::vector<HoplarkLocation>> GetCountryHoplarks(const std::string& countryCode) const;

    bool AtLocalHoplark() const;
    bool AtHomeBase() const;
    /// Once a week, and never while the player stands at the home park.
    bool CanChangeHomebase() const;
    /// At a check-in without a home park: asks the dialogue to send the player to choose one (boolean 18), unless the
    /// profile's "FirstTimeLaunch" reads true or was written since the start of the day two days back. The check-in
    /// writes it as it asks for a park.
    void ForceHomeBase();

    bool IsLocated() const { return localized; }
    Vec2 GetLocation() const { return location; }
    /// Great-circle distance in km between two (latitude, longitude) points in degrees.
    static float DistanceBetweenPointsInKM(Vec2 centre, Vec2 town);

    /// The valid parks of a "franchise" document, in its order; what is left out is logged.
    static std::vector<HoplarkLocation> ReadParks(const Json& franchise);

    /// The start-up has read the parks and has located the device, or has given up.
    bool searchDone() const { return searchDone_; }

    bool localized = false;
    Vec2 location{0};
    std::shared_ptr<ProfileVariable> homeBase;
    std::vector<HoplarkLocation> hoplarkLocations;
    std::map<std::string, int, std::less<>> hoplarkLocationMap;
    int nearbyHoplark = -1;

private:
    Routine StartUp();
    Routine LocationSearch();
    Routine LocateViaService();
    Routine LocateViaGeoIP();
    void ReadLocations();
    void FindClosestHoplark();
    const HoplarkLocation* Park(std::string_view id) const;
    std::string HomeBaseId() const;
    /// Unix ms of the start of the local day, so many days back.
    static uint64_t StartOfDay(int daysBack);

    bool searchDone_ = false;
};

}  // namespace hoplark
