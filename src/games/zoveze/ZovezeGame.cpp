/*
 * Runs the dodge-ball game from its setup by difficulty to game over. OnCreate sets the court's
 * shard drops, adds any lasting multiplier and loads the waves. OnFrame does nothing during a
 * pause or scene fade and otherwise acts by GameState; the first frame of play also starts the
 * wave and multiplier routines. During play VolleyStep starts a ManageSpawn at each interval,
 * which orders throws and cannon shots from free ThrowCharacters. Their isBusy flag is the way
 * back: a volley ends early when no thrower is free.
 */
#include "games/zoveze/ZovezeGame.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/zoveze/ThrowCharacter.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

/// What each difficulty changes: the shards that the court drops, and the multiplier that never runs out.
struct DifficultySetting {
    // When false, OnCreate does not use the two ranges below.
    bool shards;
    Vec2 itemCount;
    Vec2 placeTime;  ///< seconds between batches
    float endless;   ///< 0 for none
    // Can only switch RememberInbetween on; false leaves the value it already has.
    bool rememberKinds;
};

// Any difficulty but Medium and Hard falls to the default: no shards and no lasting multiplier.
DifficultySetting SettingFor(GameDifficulty difficulty) {
    switch (difficulty) {
        case GameDifficulty::Medium: return {true, {1, 1}, {7, 9}, 1.5f, true};
        case GameDifficulty::Hard: return {true, {2, 2}, {8, 10}, 3.0f, true};
        default: return {false, {1, 1}, {2, 4}, 0, false};
    }
}

}  // namespace

ZovezeGame::ZovezeGame() : xmlDoc(std::make_unique<pugi::xml_document>()) {}
// Defined here, where pugixml is included, because unique_ptr needs the complete xml_document type
// to delete it.
ZovezeGame::~ZovezeGame() = default;

void ZovezeGame::Describe(Schema<ZovezeGame>& type) {
    type.Base<MiniGame>()
        .Field("SpawnInterval", &ZovezeGame::SpawnInterval)
        .Field("BallThrowersCount", &ZovezeGame::BallThrowersCount)
        .Field("CannonWeight", &ZovezeGame::CannonWeight)
        .Field("EasyWeight", &ZovezeGame::EasyWeight)
        .Field("MediumWeight", &ZovezeGame::MediumWeight)
        .Field("HardWeight", &ZovezeGame::HardWeight)
        .Field("EasyGameXML", &ZovezeGame::EasyGameXML)
        .Field("MediumGameXML", &ZovezeGame::MediumGameXML)
        .Field("HardGameXML", &ZovezeGame::HardGameXML)
        .Field("ThrowNPCs", &ZovezeGame::ThrowNPCs)
        .Field("_spawners", &ZovezeGame::_spawners)
        .Field("GroundPoundRadius", &ZovezeGame::GroundPoundRadius)
        .Field("GroundPoundSpeed", &ZovezeGame::GroundPoundSpeed)
        .Field("SphereScale", &ZovezeGame::SphereScale)
        .Field("GroundPoundSphere", &ZovezeGame::GroundPoundSphere)
        .Field("GroundPoundMaterial", &ZovezeGame::GroundPoundMaterial)
        .Field("ImageParent", &ZovezeGame::ImageParent)
        .Field("Description", &ZovezeGame::Description)
        .Field("TimeFillImage", &ZovezeGame::TimeFillImage)
        .Field("ShardPanel", &ZovezeGame::ShardPanel)
        .Field("PlayerShield", &ZovezeGame::PlayerShield)
        .Field("MultiplierText", &ZovezeGame::MultiplierText)
        .Field("SoundIdPower", &ZovezeGame::SoundIdPower)
        .Field("RememberInbetween", &ZovezeGame::RememberInbetween)
        .Field("VisualPickups", &ZovezeGame::VisualPickups)
        .Field("ScoreBoost", &ZovezeGame::ScoreBoost)
        .Field("MultiplierValue", &ZovezeGame::MultiplierValue)
        .Field("SlowBallSpeed", &ZovezeGame::SlowBallSpeed)
        .Field("SlowBallLerpSpeed", &ZovezeGame::SlowBallLerpSpeed)
        .Field("SlowBallEffectThrowInterval", &ZovezeGame::SlowBallEffectThrowInterval)
        .Field("cPlacer", &ZovezeGame::cPlacer)
        .Field("MultiplierStep", &ZovezeGame::MultiplierStep)
        .Field("MultiplierTimeStep", &ZovezeGame::MultiplierTimeStep)
        .Field("CurrentTimeMultiplier", &ZovezeGame::CurrentTimeMultiplier)
        .Field("ShieldParticle", &ZovezeGame::ShieldParticle)
        .Field("TrailObject", &ZovezeGame::TrailObject)
        .Field("trailLenghtRange", &ZovezeGame::trailLenghtRange)
        .Field("trailAlphaRange", &ZovezeGame::trailAlphaRange)
        .Field("ProcentageWaitTime", &ZovezeGame::ProcentageWaitTime)
        .Action("GroundPoundPush", &ZovezeGame::GroundPoundPush)
        .Action("StopCharacters", &ZovezeGame::StopCharacters);
}

void ZovezeGame::OnCreate() {
    MiniGame::OnCreate();
    // A placer that is already assigned wins over the shared instance.
    if (!cPlacer) cPlacer = CourtPlacer::GetInstance();
    const DifficultySetting setting = SettingFor(_difficulty);
    if (cPlacer) {
        cPlacer->UseRandomItemPlacement = setting.shards;
        if (setting.shards) {
            cPlacer->RandomItemPlacement.ItemCountRange = setting.itemCount;
            cPlacer->RandomItemPlacement.PlaceTimeRange = setting.placeTime;
        }
    }
    // Medium adds a lasting 1.5 and Hard a 3.0; the default's 0 adds no entry.
    if (setting.endless > 0) Multiplier.emplace_back(setting.endless, true);
    if (setting.rememberKinds) RememberInbetween = true;

    XMLWaveLogic = _difficulty == GameDifficulty::Hard     ? HardGameXML
                   : _difficulty == GameDifficulty::Medium ? MediumGameXML
                                                           : EasyGameXML;
    if (XMLWaveLogic) {
        const pugi::xml_parse_result parsed = xmlDoc->load_string(XMLWaveLogic->Text.c_str());
        // A failed parse is logged and nothing more: the game goes on, and the wave routine still
        // starts with play.
        if (!parsed) DebugLogError(fmt::format("The waves do not read: {}", parsed.description()));
    }
    SetItemStats();
}

void ZovezeGame::OnFrame() {
    if (IsPaused() || !SceneFadeDone) return;
    StartThemeInIntro();
    IntroGameStates();
    switch (GameState) {
        case eGameStates::Play:
            PlayStep();
            // Lets the two routines start once, however often the state comes back to Play.
            if (!playStarted_) {
                playStarted_ = true;
                Start(XMLWaves());
                Start(TimeMultiplier());
            }
            if (MultiplierText) {
                // Its badge comes with the score panel, at the start of play.
                if (const Ref<Node> badge = MultiplierText->Owner().Parent(); badge && !badge->IsActive()) {
                    badge->SetActive(true);
                }
                // One decimal is kept, so 1.5 shows as "X1.5".
                MultiplierText->Text = fmt::format("X{:.1f}", CurrentMultiplier());
            }
            // The clock may have run out in this frame's step.
            if (GameState == eGameStates::Play) VolleyStep();
            break;
        case eGameStates::GameOver: GameOverFrame(); break;
        case eGameStates::None: AfterGameOnLanding(); break;
        default: break;
    }
}

void ZovezeGame::TimesUp() {
    MiniGame::TimesUp();
    // No ball has knocked the avatar over, so nothing else would take it to its end position.
    endJumpAsked_ = true;
}

// Comes round in every frame of game over. Repeating the stop is fine, since it just sets flags
// again. endJumpAsked_, which TimesUp raises, is passed on to GameOverOnLanding.
void ZovezeGame::GameOverFrame() {
    StopCharacters();
    if (cPlacer) cPlacer->isWaiting = true;
    GameOverOnLanding(endJumpAsked_);
}

// Copies the template on first use and hands out that same pool afterwards; with no template the
// result is null.
Ref<SpawnersCollection> ZovezeGame::Spawners() {
    if (!_spawnersInstance && _spawners) {
        const Ref<Node> pool = _spawners->Copy();
        pool->SetActive(true);
        _spawnersInstance = pool->Get<SpawnersCollection>();
    }
    return _spawnersInstance;
}

// Gives each free thrower the same chance, or null when there is none. The index relies on Range
// leaving out its upper bound.
Ref<ThrowCharacter> ZovezeGame::AvailableCharacter() {
    std::vector<Ref<ThrowCharacter>> free;
    for (const Ref<ThrowCharacter>& thrower : ThrowNPCs) {
        if (thrower && !thrower->isBusy) free.push_back(thrower);
    }
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(Dice().Range(0, static_cast<int>(free.size())))];
}

// The weights lie end to end on a line. With 1, 4, 3 and 2 for cannon, easy, medium and hard, r =
// 0 is a cannon shot, 1 to 4 normal, 5 to 7 medium and 8 to 9 hard. _ballsWeight has to be their
// sum, 10 here, for the shares to hold. At 0, r is 0 and the first kind with a positive weight is
// taken, or Hard.
DodgeBall ZovezeGame::GetBallKind() {
    const int r = _ballsWeight > 0 ? Dice().Range(0, _ballsWeight) : 0;
    if (r < CannonWeight) return DodgeBall::Cannon;
    if (r < CannonWeight + EasyWeight) return DodgeBall::Normal;
    if (r < CannonWeight + EasyWeight + MediumWeight) return DodgeBall::Medium;
    return DodgeBall::Hard;
}

// The flag keeps AnimationObserver from beginning a throw; a Throw already running does not look
// at it and plays to its end.
void ZovezeGame::StopCharacters() {
    for (const Ref<ThrowCharacter>& thrower : ThrowNPCs) {
        if (thrower) thrower->isForcedStoped = true;
    }
}

void ZovezeGame::VolleyStep() {
    _intervalTime += Time::Delta();
    float interval = SpawnInterval;
    // A slowed ball stretches the interval: 4 s at a speed of 0.5 becomes 8 s. The test for a
    // positive speed keeps out a division by zero.
    if (SlowBallEffectThrowInterval && ObjectSpecificSpeed > 0) interval /= ObjectSpecificSpeed;
    if (_intervalTime < interval) return;
    // Set to zero without carrying the overrun, so a long frame starts one volley and not several.
    _intervalTime = 0;
    Start(ManageSpawn());
}

// Gives up to BallThrowersCount orders, spread over the interval by random pauses.
Routine ZovezeGame::ManageSpawn() {
    for (int i = 0; i < BallThrowersCount; ++i) {
        // Checked again after each pause, as play may have ended meanwhile.
        if (GameState != eGameStates::Play) co_return;
        const Ref<ThrowCharacter> thrower = AvailableCharacter();
        if (!thrower) {
            DebugLogWarning(
                "BallThrowersCount is Higher than the number of ThrowNPC's, or the interval is to short for the "
                "characters to keep up");
            co_return;
        }
        const float percent = Dice().Range(ProcentageWaitTime.x + 1, ProcentageWaitTime.y);
        const DodgeBall kind = GetBallKind();
        if (kind != DodgeBall::Cannon) {
            thrower->ThrowPush(Ref<ZovezeGame>(this), kind);
        } else if (thrower->_canFireCannon) {
            thrower->CannonPush(Ref<ZovezeGame>(this));
        } else {
            // A cannon draw for a thrower without a cannon becomes a hard ball, so the order is
            // not lost.
            thrower->ThrowPush(Ref<ZovezeGame>(this), DodgeBall::Hard);
        }
        // With 50 percent, an interval of 4 s and two throwers the pause is 0.5 * 4 / 2 = 1 s.
        // While the percentage stays within 100, a volley's pauses add up to no more than
        // SpawnInterval, apart from frame overruns.
        co_await PlaySeconds(percent / 100 * SpawnInterval / static_cast<float>(std::max(BallThrowersCount, 1)));
    }
}

// Adds up the frames outside a pause, so a volley halted by one goes on with the wait it had left.
Routine ZovezeGame::PlaySeconds(float seconds) {
    for (float waited = 0; waited < seconds;) {
        co_await NextFrame();
        if (!IsPaused()) waited += Time::Delta();
    }
}

}  // namespace hoplark
