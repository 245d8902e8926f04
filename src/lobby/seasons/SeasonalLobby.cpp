/*
 * Picks a season when the component is created and prepares the lobby for it. OnCreate registers
 * the component as the world's instance, stores what CalculateSeason returns and hands over to
 * DressLobby, which loads the static scene in a routine and copies the collectible display.
 * Progress shows in doneLoading, which turns true at once when there is no scene to add and
 * otherwise after the load. CalculateSeason can also be called by itself: it dresses nothing and
 * leaves currentSeason alone.
 */
#include "lobby/seasons/SeasonalLobby.h"

#include <chrono>

#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

struct Shared {
    Ref<SeasonalLobby> instance;
};

}  // namespace

// startDate and endDate are left out because Holds works them out.
void SeasonData::Describe(Schema<SeasonData>& type) {
    type.Field("name", &SeasonData::name)
        .Field("startDay", &SeasonData::startDay)
        .Field("startMonth", &SeasonData::startMonth)
        .Field("endDay", &SeasonData::endDay)
        .Field("endMonth", &SeasonData::endMonth)
        .Field("staticLobbySceneName", &SeasonData::staticLobbySceneName)
        .Field("collectibleUI", &SeasonData::collectibleUI)
        .Field("collectibleLitter", &SeasonData::collectibleLitter)
        .Field("footStepMaterial", &SeasonData::footStepMaterial)
        .Field("footStepAudioName", &SeasonData::footStepAudioName)
        .Field("lobbyMusicName", &SeasonData::lobbyMusicName);
}

void SeasonalLobby::Describe(Schema<SeasonalLobby>& type) {
    type.Base<DebugBehaviour>()
        .Field("seasons", &SeasonalLobby::seasons)
        .Field("defaultLobby", &SeasonalLobby::defaultLobby)
        .Field("CollectiblePanel", &SeasonalLobby::CollectiblePanel);
}

Ref<SeasonalLobby> SeasonalLobby::Instance() {
    return World::Current().Service<Shared>().instance;
}

std::optional<int64_t> SeasonalLobby::MakeDate(int day, int month, int year) {
    using namespace std::chrono;
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    // Steps back to a day that the month has: 31 February 2023 tries 31, 30 and 29 and settles on
    // the 28th, while 29 February 2024 is taken at once.
    for (; day >= 1; --day) {
        const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                  std::chrono::day(static_cast<unsigned>(day))};
        if (date.ok()) return duration_cast<milliseconds>(sys_days(date).time_since_epoch()).count();
    }
    return std::nullopt;
}

std::optional<bool> SeasonalLobby::Holds(SeasonData& season, int64_t now, int year) const {
    const auto start = MakeDate(season.startDay, season.startMonth, year);
    const auto end = MakeDate(season.endDay, season.endMonth, year);
    if (!start || !end) return std::nullopt;
    season.startDate = *start;
    season.endDate = *end;
    if (*start <= *end) return *start <= now && now <= *end;
    // A start later than the end means that the season runs over New Year. For 1 December to 10
    // January, 15 December 2024 falls in the run that ends in January 2025, while 5 January 2024
    // falls in the one begun in December 2023, which the last line tests. The dereferences hold
    // because the same day and month already gave a date above.
    season.endDate = *MakeDate(season.endDay, season.endMonth, year + 1);
    if (*start <= now && now <= season.endDate) return true;
    return *MakeDate(season.startDay, season.startMonth, year - 1) <= now && now <= *end;
}

SeasonData SeasonalLobby::CalculateSeason() {
    return CalculateSeason(Clock::Current().Utc());
}

SeasonData SeasonalLobby::CalculateSeason(const CalendarTime& now) {
    const int64_t moment = now.UnixMs();
    // Taken by reference, so that Holds writes the dates into the list and the returned copy
    // carries them.
    for (SeasonData& season : seasons) {
        const std::optional<bool> holds = Holds(season, moment, now.year);
        if (!holds) {
            DebugLogError(fmt::format("the season '{}' has no such dates: {}/{} to {}/{}", season.name, season.startDay,
                                      season.startMonth, season.endDay, season.endMonth));
        } else if (*holds) {
            return season;
        }
    }
    return defaultLobby;
}

void SeasonalLobby::OnCreate() {
    doneLoading = false;
    World::Current().Service<Shared>().instance = this;
    currentSeason = CalculateSeason();
    // From here on CurrentSeasonSounds answers; before it, callers get none rather than empty
    // names.
    chosen_ = true;
    DressLobby();
}

void SeasonalLobby::OnDestroy() {
    Ref<SeasonalLobby>& instance = World::Current().Service<Shared>().instance;
    // A newer lobby may have registered itself meanwhile and must stay registered.
    if (instance.Is(this)) instance = {};
}

void SeasonalLobby::DressLobby() {
    DebugLog("the season is " + currentSeason.name);
    if (currentSeason.staticLobbySceneName.empty()) {
        // Nothing to add, so nothing to wait for.
        doneLoading = true;
    } else {
        Start(LoadStaticScene(currentSeason.staticLobbySceneName));
    }
    if (currentSeason.collectibleUI && CollectiblePanel) {
        const Ref<Node> display = currentSeason.collectibleUI->Copy(CollectiblePanel);
        display->SetLocalScale(Vec3(1));
        if (const Ref<UiRect> rect = display->Get<UiRect>()) {
            rect->Offset = Vec2(0);
            rect->Size = Vec2(0);
        }
    }
}

// The name is taken by value, so the routine keeps its own copy across the await.
Routine SeasonalLobby::LoadStaticScene(std::string name) {
    co_await Scenes::Load(name, LoadMode::Additive);
    doneLoading = true;
}

std::optional<SeasonSounds> SeasonalLobby::CurrentSeasonSounds() const {
    if (!chosen_) return std::nullopt;
    return SeasonSounds{currentSeason.lobbyMusicName, currentSeason.footStepMaterial, currentSeason.footStepAudioName};
}

}  // namespace hoplark
