// The dodge-ball game's pace: the waves of its level, which set how often volleys come and what they hold, and the
// multiplier that grows with the time survived.
#include <pugixml.hpp>

#include "engine/scene/Time.h"
#include "games/zoveze/ZovezeGame.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

/// The element's number, or `fallback` when the wave leaves it out.
float Number(const pugi::xml_node& parent, const char* name, float fallback) {
    const pugi::xml_node element = parent.child(name);
    return element ? element.text().as_float(fallback) : fallback;
}

int Whole(const pugi::xml_node& parent, const char* name, int fallback) {
    const pugi::xml_node element = parent.child(name);
    return element ? element.text().as_int(fallback) : fallback;
}

}  // namespace

void ZovezeGame::GetXMLValues(const pugi::xml_node& wave) {
    // What a wave leaves out stays as the wave before had it.
    tempStartTime = Number(wave, "startTime", tempStartTime);
    tempSpawnInterval = Number(wave, "spawnInterval", tempSpawnInterval);
    tempThrowerCount = Whole(wave, "throwerCount", tempThrowerCount);
    if (const pugi::xml_node weights = wave.child("ballsWeight")) {
        tempEasyBall = Whole(weights, "easy", tempEasyBall);
        tempMediumBall = Whole(weights, "medium", tempMediumBall);
        tempHardBall = Whole(weights, "hard", tempHardBall);
        tempCannon = Whole(weights, "cannon", tempCannon);
    }
}

void ZovezeGame::PushValues() {
    BallThrowersCount = tempThrowerCount;
    SpawnInterval = tempSpawnInterval;
    EasyWeight = tempEasyBall;
    MediumWeight = tempMediumBall;
    HardWeight = tempHardBall;
    CannonWeight = tempCannon;
    _ballsWeight = EasyWeight + MediumWeight + HardWeight + CannonWeight;
    if (const Ref<PlayerStats> stats = Stats()) ++stats->wave;
}

Routine ZovezeGame::XMLWaves() {
    WaveSystemStarted = true;
    const float begun = Time::Now();
    for (pugi::xml_node child = xmlDoc->document_element().first_child(); child; child = child.next_sibling()) {
        if (std::string_view(child.name()) == "wave") {
            GetXMLValues(child);
            co_await Until([&] { return Time::Now() - begun >= tempStartTime; });
            PushValues();
        }
        co_await NextFrame();
    }
}

void ZovezeGame::SetMultiplier() {
    MiniGame::SetMultiplier();
    SecuredFields::SetFloat("CurrentMultiplier", CurrentMultiplier() * CurrentTimeMultiplier);
}

Routine ZovezeGame::TimeMultiplier() {
    float counted = 0;
    while (GameState == eGameStates::Play) {
        co_await NextFrame();
        if (IsPaused()) continue;
        counted += Time::Delta();
        if (counted >= MultiplierTimeStep) {
            CurrentTimeMultiplier += MultiplierStep;
            counted = 0;
        }
    }
}

}  // namespace hoplark
