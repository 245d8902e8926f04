#pragma once

#include <optional>

#include "backend/protocol/GameStats.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class StarRating;

/// Lets the locker scene be opened on its own: when no game has carried a result into it, this plays a result of its
/// own through the rewards, as the end of a game would, and starts the star count with it.
class LockerSample : public DebugBehaviour {
public:
    GameType gameType = GameType::DudezevAvez;
    GameDifficulty difficulty = GameDifficulty::Easy;
    int score = 0;
    int time = 60000;  ///< milliseconds played
    std::string retryScene;
    Ref<StarRating> starRating;

    static void Describe(Schema<LockerSample>& type);

    void OnStart() override { Start(Play()); }
    /// Past the locker, shows the sample on the trophies as a game's carrier would, and goes.
    void OnSceneLoaded(const Scene& scene) override;

private:
    Routine Play();

    std::optional<GameStats> played_;
    std::string lockerScene_;
};

}  // namespace hoplark
