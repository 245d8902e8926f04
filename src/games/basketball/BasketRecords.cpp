/*
 * Binds the members of three plain records to the string names under which a schema knows them.
 * There is no logic here: the defaults stand in the header, and the code that uses the records
 * reads the members directly.
 */
#include "games/basketball/BasketRecords.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void BasketDifficulty::Describe(Schema<BasketDifficulty>& type) {
    type.Field("difficulty", &BasketDifficulty::difficulty)
        .Field("gameType", &BasketDifficulty::gameType)
        .Field("maxMisses", &BasketDifficulty::maxMisses)
        .Field("maxMultiplier", &BasketDifficulty::maxMultiplier)
        .Field("dunkScore", &BasketDifficulty::dunkScore)
        .Field("ballControl", &BasketDifficulty::ballControl)
        .Field("cameraPos", &BasketDifficulty::cameraPos);
}

// The names are strings apart from the members, so renaming a member leaves its schema name as it
// was, capital letters included.
void BasketSeason::Describe(Schema<BasketSeason>& type) {
    type.Field("name", &BasketSeason::name)
        .Field("showBall", &BasketSeason::showBall)
        .Field("ThrowBall", &BasketSeason::ThrowBall)
        .Field("basketMesh", &BasketSeason::basketMesh)
        .Field("basketMaterial", &BasketSeason::basketMaterial);
}

void DunkRoute::Describe(Schema<DunkRoute>& type) {
    type.Field("animationName", &DunkRoute::animationName)
        .Field("travelTime", &DunkRoute::travelTime)
        .Field("difficulties", &DunkRoute::difficulties)
        .Field("chance", &DunkRoute::chance);
}

}  // namespace hoplark
