#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "games/zoveze/VisualPickup.h"
#include "minigame/court/LevelText.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/SpawnersCollection.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace hoplark {

class CourtPlacer;
class Image;
class Label;
class ParticleEffect;
class ThrowCharacter;

/// The dodge-ball game: throwers round the court hurl balls at the avatar, which hops from bed to bed to dodge them.
/// Every ball that flies past scores, and the first that gets through ends the game. The pace comes in waves from the
/// level of the chosen difficulty, each setting how often a volley comes, how many balls it holds and of which kinds,
/// while a multiplier grows with the time survived. Three power shards of a kind give a shield, a timed multiplier,
/// slow balls or a score boost; the outfit's power gives shields that each stop one ball, and a ground pound sends
/// back every ball that meets its sphere.
class ZovezeGame : public MiniGame {
public:
    ZovezeGame();
    ~ZovezeGame() override;

    float _intervalTime = 0;    ///< seconds of play since the last volley
    int _ballsWeight = 0;       ///< the sum of the current wave's four weights
    float SpawnInterval = 10;   ///< seconds between volleys
    int BallThrowersCount = 0;  ///< throws in a volley
    int CannonWeight = 0;
    int EasyWeight = 1;
    int MediumWeight = 0;
    int HardWeight = 0;
    Asset<LevelText> EasyGameXML;
    Asset<LevelText> MediumGameXML;
    Asset<LevelText> HardGameXML;
    Asset<LevelText> XMLWaveLogic;  ///< the waves in use, chosen at creation
    bool WaveSystemStarted = false;
    std::vector<Ref<ThrowCharacter>> ThrowNPCs;
    Ref<Node> _spawners;  ///< a template of the ball pool
    Ref<SpawnersCollection> _spawnersInstance;
    float GroundPoundRadius = 3;    ///< metres, at a full charge
    float GroundPoundSpeed = 0.5f;  ///< share of the gap to the full radius that the sphere closes each second
    float SphereScale = 1.8f;       ///< the sphere's scale per metre of radius
    Ref<Node> GroundPoundSphere;    ///< a template: a unit sphere with a trigger, tagged "GroundPoundSphere"
    Asset<Material> GroundPoundMaterial;
    float _initGroundPoundRadius = 0;  ///< the radius that the pound in progress grows to
    float _groundPoundRadius = 0;
    Ref<Image> ImageParent;     ///< the icon of the kind being collected
    Ref<Label> Description;     ///< the running power's text
    Ref<Image> TimeFillImage;   ///< the running power's time left
    Ref<Animator> ShardPanel;   ///< int "currentShards" (-1 for an instant power), triggers "activate" and "hide"
    Ref<Node> PlayerShield;     ///< the bubble of the shield power
    Ref<Label> MultiplierText;  ///< the current multiplier, as "X2.1"
    std::string SoundIdPower = "PowerUp";  ///< played as a power starts
    bool RememberInbetween = false;        ///< a count per kind instead of one for a run of the same kind
    std::vector<cVisualPickup> VisualPickups;
    float ScoreBoost = 10000;
    float MultiplierValue = 2;    ///< of the multiplier power
    float SlowBallSpeed = 0.3f;   ///< the ball speed factor that slow balls ease down to
    float SlowBallLerpSpeed = 1;  ///< seconds per unit of speed factor of that easing
    bool SlowBallEffectThrowInterval = true;
    int currentShards = 0;
    int currentVPItem = 0;
    Shard lastShard = Shard::Nb;
    Ref<CourtPlacer> cPlacer;
    float MultiplierStep = 0.1f;
    float MultiplierTimeStep = 10;  ///< seconds of play per step
    float CurrentTimeMultiplier = 2;
    Ref<ParticleEffect> ShieldParticle;  ///< one outfit shield; its parent holds them all
    std::vector<Ref<ParticleEffect>> currentShields;
    Ref<Node> TrailObject;  ///< the speed trail, with a `TrailRenderer`
    Vec2 trailLenghtRange{0, 60};
    Vec2 trailAlphaRange{20, 100};
    float tempStartTime = 0;
    float tempSpawnInterval = 0;
    int tempThrowerCount = 0;
    int tempEasyBall = 0;
    int tempMediumBall = 0;
    int tempHardBall = 0;
    int tempCannon = 0;
    Vec2 ProcentageWaitTime{0, 100};  ///< range of the wait after each throw, in per cent of its share

    static void Describe(Schema<ZovezeGame>& type);

    /// The ball pool, copied from `_spawners` on first use.
    Ref<SpawnersCollection> Spawners();
    /// A projectile of kind `kind` from the pool at `position`, aimed at the avatar's centre; none when the pool
    /// gives none.
    template <class T>
    Ref<T> SpawnSpawner(Vec3 position, DodgeBall kind) {
        const Ref<SpawnersCollection> pool = Spawners();
        MiniGameAvatar* avatar = Avatar();
        if (!pool || !avatar) return nullptr;
        return pool->Spawn<T>(position, avatar->AvatarCentre(), kind);
    }
    /// A thrower drawn from those that are not busy; none when all are.
    Ref<ThrowCharacter> AvailableCharacter();
    DodgeBall GetBallKind();
    void StopCharacters();
    void RemoveShield();
    /// Makes the wave last read the current one.
    void PushValues();

    void SetItemStats() override;
    void SetMultiplier() override;
    void TimesUp() override;
    void PlayerHitObject(const Ref<Node>& hit) override;
    void GroundPoundPush(float power) override;

    void OnCreate() override;
    void OnFrame() override;

private:
    void GameOverFrame();
    void VolleyStep();
    void GetXMLValues(const pugi::xml_node& wave);
    void CollectShard(Shard kind);
    void ApplyOutfit();
    void SetUpTrail(Ref<Node> hip);
    /// Waits `seconds` of play: paused time does not count.
    Routine PlaySeconds(float seconds);
    Routine XMLWaves();
    Routine TimeMultiplier();
    Routine ManageSpawn();
    Routine ShardMode(float duration);
    Routine GroundPoundAction();
    Routine WaitForElements();

    std::unique_ptr<pugi::xml_document> xmlDoc;
    bool playStarted_ = false;
    bool endJumpAsked_ = false;
};

}  // namespace hoplark
