#pragma once

#include <string>
#include <vector>

#include "backend/protocol/GameTypes.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "minigame/game/PlaySettings.h"

namespace hoplark {

class Node;
template <class T>
class Schema;

/// How one difficulty of the basketball game plays: its clock or its row of balls, its scoring, its ball server and
/// where the camera stands.
struct BasketDifficulty {
    GameDifficulty difficulty = GameDifficulty::Easy;
    cTiming::eTimingType gameType = cTiming::eTimingType::Disabled;
    int maxMisses = 5;  ///< balls in the row when the clock is off
    int maxMultiplier = 8;
    int dunkScore = 100;
    Ref<Node> ballControl;  ///< holds this difficulty's `BallControl`; shown only when it is played
    Ref<Node> cameraPos;    ///< the pose of the camera's wrapper

    static void Describe(Schema<BasketDifficulty>& type);
};

/// The balls of one season: the one on show, the one thrown, and the look of the dunkers' own.
struct BasketSeason {
    std::string name;  ///< as the season source calls the season
    Ref<Node> showBall;
    Ref<Node> ThrowBall;
    Asset<Mesh> basketMesh;
    Asset<Material> basketMaterial;

    static void Describe(Schema<BasketSeason>& type);
};

/// One way a dunker can bounce to the ring: a state of its route's state machine and when it arrives.
struct DunkRoute {
    std::string animationName;
    float travelTime = 0;  ///< seconds from the route's start to the ring
    std::vector<GameDifficulty> difficulties;
    int chance = 20;  ///< entries in the draw: its weight among the difficulty's routes

    static void Describe(Schema<DunkRoute>& type);
};

}  // namespace hoplark
