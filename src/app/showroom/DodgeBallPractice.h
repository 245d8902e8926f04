#pragma once

#include <vector>

#include "minigame/game/MiniGame.h"

namespace hoplark {

class SpawnersCollection;

/// A court to practise dodging on: balls come at the avatar from the throwers' spots in turn, one every
/// `ThrowInterval`, and a ground pound sends out a sphere that throws back whatever it meets. A ball that gets through
/// ends the game.
class DodgeBallPractice : public MiniGame {
public:
    Ref<SpawnersCollection> Pool;
    std::vector<Ref<Node>> Throwers;                  ///< where balls are thrown from, in turn
    std::vector<DodgeBall> Kinds{DodgeBall::Normal};  ///< the kinds thrown, in turn
    float ThrowInterval = 1.5f;                       ///< seconds of play between two balls
    float FirstThrow = 1;                             ///< seconds of play before the first
    Ref<Node> PoundSphere;                            ///< a template: a trigger of radius 1, tagged "GroundPoundSphere"
    float PoundRadius = 3.5f;                         ///< units, at a full charge
    float PoundSeconds = 0.35f;                       ///< the sphere's growth
    float PoundAfterglow = 0.25f;  ///< seconds that the pound keeps throwing balls back after the sphere

    static void Describe(Schema<DodgeBallPractice>& type);

    /// Throws the next ball from the next thrower at the avatar.
    void Throw();

    void OnFrame() override;
    void GroundPoundPush(float power) override;

private:
    Routine Pound(float radius);

    float sinceThrow_ = 0;
    int throws_ = 0;
    bool pounding_ = false;
};

}  // namespace hoplark
