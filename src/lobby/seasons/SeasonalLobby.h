#pragma once

#include <optional>
#include <vector>

#include "core/audio/SeasonSource.h"
#include "core/logging/DebugBehaviour.h"
#include "core/scenes/FadeParticipants.h"
#include "lobby/seasons/SeasonData.h"

namespace hoplark {

struct CalendarTime;

/// Chooses the season by today's date (UTC) and dresses the lobby for it: adds the season's static scene and puts its
/// collectible display in the lobby's panel. Game scenes ask their own copy which season it is.
class SeasonalLobby : public DebugBehaviour, public SlowScenePart, public SeasonSource {
public:
    std::vector<SeasonData> seasons;  ///< the first that holds wins
    SeasonData defaultLobby;          ///< when none holds
    Ref<Node> CollectiblePanel;
    SeasonData currentSeason;
    bool doneLoading = false;

    static void Describe(Schema<SeasonalLobby>& type);

    /// The lobby's, once it has been created.
    static Ref<SeasonalLobby> Instance();

    SeasonData CalculateSeason();
    /// As of a given moment, for the season rule alone.
    SeasonData CalculateSeason(const CalendarTime& now);
    const SeasonData& GetCurrentSeason() const { return currentSeason; }
    /// Midnight UTC at the start of that day, in Unix milliseconds. A day past its month's end becomes the month's
    /// last; a month outside 1 to 12 or a day below 1 gives none.
    static std::optional<int64_t> MakeDate(int day, int month, int year);

    Kind PartKind() const override { return Kind::SeasonalLobby; }
    bool IsPartReady() const override { return doneLoading; }
    std::optional<SeasonSounds> CurrentSeasonSounds() const override;
    std::string CurrentSeasonName() const override { return currentSeason.name; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Whether the season holds at that moment; none when its dates make no sense.
    std::optional<bool> Holds(SeasonData& season, int64_t now, int year) const;
    void DressLobby();
    Routine LoadStaticScene(std::string name);

    bool chosen_ = false;
};

}  // namespace hoplark
