#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class SpawnersCollection;

/// A stand to try bounce balls on: every ten seconds it fires one straight ahead from where it stands.
class TestSpawner : public DebugBehaviour {
public:
    static constexpr float kPeriod = 10;  ///< seconds between two balls, and before the first
    static constexpr float kReach = 100;  ///< how far ahead the ball is aimed

    Ref<SpawnersCollection> spawnersCollection;

    static void Describe(Schema<TestSpawner>& type);

    void OnStart() override;

private:
    void Fire();
};

}  // namespace hoplark
