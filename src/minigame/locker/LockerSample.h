#pragma once

#include "backend/protocol/GameTypes.h"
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

private:
    Routine Play();
};

}  // namespace hoplark
