/*
 * Turns the chosen difficulty into rules for LarkManSaysFieldLogic and keeps the flag that carries
 * a ground pound to a field. GroundPoundPush raises groundPoundActivated during the player's turn,
 * a LarkManSaysField touching the avatar's capsule takes it down and reports its colour, and
 * OnFrame drops it once the avatar is no longer jumping. OnStart reads tempDifficulty, so the
 * component has to stay disabled until that is picked.
 */
#include "games/larkmansays/LarkManSaysGameLogic.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

struct Shared {
    Ref<LarkManSaysGameLogic> instance;
};

/// What each difficulty plays: the colour display before and during the player's turn, the lives and the fields.
struct DifficultyRules {
    bool displayBefore;
    bool displayWhilePlaying;
    int lives;
    int fields;
};

DifficultyRules RulesOf(GameDifficulty difficulty) {
    switch (difficulty) {
        case GameDifficulty::Medium: return {true, false, 2, 4};
        case GameDifficulty::Hard: return {false, false, 1, 5};
        // Easy, and any value not named above, gets the mildest rules.
        default: return {true, true, 3, 4};
    }
}

}  // namespace

void LarkManSaysGameLogic::Describe(Schema<LarkManSaysGameLogic>& type) {
    type.Base<MiniGame>()
        .Field("tempDifficulty", &LarkManSaysGameLogic::tempDifficulty)
        .Field("groundPoundActivated", &LarkManSaysGameLogic::groundPoundActivated)
        .Field("playerSequence", &LarkManSaysGameLogic::playerSequence);
}

Ref<LarkManSaysGameLogic> LarkManSaysGameLogic::GetInstance() {
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<LarkManSaysGameLogic>();
    return shared.instance;
}

Ref<Collider> LarkManSaysGameLogic::PlayerShape() {
    // Looked up again on each call until the avatar and its capsule are found.
    if (!playerShape_) {
        if (const Ref<Node> avatar = AvatarNode()) playerShape_ = avatar->Get<CapsuleCollider>();
    }
    return playerShape_;
}

Ref<LarkManSaysFieldLogic> LarkManSaysGameLogic::FieldLogic() {
    if (!fieldLogic_) fieldLogic_ = LarkManSaysFieldLogic::GetInstance();
    return fieldLogic_;
}

void LarkManSaysGameLogic::OnStart() {
    _difficulty = tempDifficulty;
    const DifficultyRules rules = RulesOf(_difficulty);
    if (const Ref<LarkManSaysFieldLogic> logic = FieldLogic()) {
        logic->useColorDisplayBefore = rules.displayBefore;
        logic->useColorDisplayWhilePlay = rules.displayWhilePlaying;
        logic->lives = rules.lives;
        for (size_t i = 0; i < logic->fields.size(); ++i) {
            // The first entries of the list are the ones in play: on Medium, indices 0 to 3 are
            // and index 4 is not.
            logic->fields[i].isActivated = static_cast<int>(i) < rules.fields;
        }
        SetItemStats();
        // Goes last, as it releases StartUp, which reads what was written above.
        logic->makeSelection = true;
    }
}

void LarkManSaysGameLogic::OnFrame() {
    const auto* controller = dynamic_cast<PlayerController*>(Avatar());
    // A pound that hits no field must not linger and count for one the avatar walks onto later.
    if (groundPoundActivated && (!controller || controller->State != PlayerController::eStates::Jump)) {
        groundPoundActivated = false;
    }
    MiniGame::OnFrame();
}

void LarkManSaysGameLogic::GroundPoundPush(float /*power*/) {
    if (playerSequence) groundPoundActivated = true;
}

}  // namespace hoplark
