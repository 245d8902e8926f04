/*
 * Moves the dunkers round a cycle of idle pool, readied slot, list of those out and pool again.
 * The physics step calls Spawn, which launches the dunker readied by an earlier call and then
 * readies another with a circle and a route. The dunkers report back: TravelDone frees the circle
 * and the place in the active list, and DunkDone refills the pool. StopGame ends launches by
 * clearing spawnCharacters, at once or through Spawn after one more launch, and that flag then
 * steers ReadyToDunk and CharactersDone.
 */
#include "games/basketball/DunkerManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "games/basketball/BasketBallGame.h"
#include "games/basketball/Dunker.h"
#include "minigame/crowd/CheerCharacter.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

// Animator speed of the ring during the final dunk, against 1 in normal play.
constexpr float kSlowRing = 0.1f;

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void DunkerManager::Describe(Schema<DunkerManager>& type) {
    type.Base<DebugBehaviour>()
        .Field("gameControl", &DunkerManager::gameControl)
        .Field("court", &DunkerManager::court)
        .Field("dunkers", &DunkerManager::dunkers)
        .Field("circles", &DunkerManager::circles)
        .Field("camStateMachine", &DunkerManager::camStateMachine)
        .Field("ringStateMachine", &DunkerManager::ringStateMachine)
        .Field("ringEffectNormal", &DunkerManager::ringEffectNormal)
        .Field("ringEffectLate", &DunkerManager::ringEffectLate)
        .Field("ringEffectPerfect", &DunkerManager::ringEffectPerfect)
        .Field("GoodText", &DunkerManager::GoodText)
        .Field("GreatText", &DunkerManager::GreatText)
        .Field("PerfectText", &DunkerManager::PerfectText)
        .Field("dunkRoutes", &DunkerManager::dunkRoutes)
        .Field("NrBallJumps", &DunkerManager::NrBallJumps)
        .Field("NrNoBallJumps", &DunkerManager::NrNoBallJumps)
        .Field("NrFreeJumps", &DunkerManager::NrFreeJumps)
        .Field("NrLateDunks", &DunkerManager::NrLateDunks)
        .Field("NrNormalDunks", &DunkerManager::NrNormalDunks)
        .Field("NrFails", &DunkerManager::NrFails)
        .Field("spawnCharacters", &DunkerManager::spawnCharacters)
        .Action("StopGame", &DunkerManager::StopGame)
        .Action("Pause", &DunkerManager::Pause);
}

GameDifficulty DunkerManager::Difficulty() const {
    return gameControl ? gameControl->GetDifficulty() : GameDifficulty::Easy;
}

// The pools and the route list must be filled before Spawn, which draws from all three. This first
// Spawn finds nextDunker empty, so it readies a dunker without launching one, and CheerLook has to
// follow it because it needs that dunker's ball.
void DunkerManager::OnStart() {
    Stats = PlayerStats::GetInstance();
    if (dunkers) {
        for (const Ref<Node>& child : dunkers->Children()) {
            if (const Ref<Dunker> dunker = child->Get<Dunker>()) {
                passiveDunkers.push_back(dunker);
                dunker->Rest();
            }
        }
    }
    if (circles) {
        for (const Ref<Node>& child : circles->Children()) {
            if (const Ref<Image> image = child->Get<Image>()) {
                circleImages.push_back(image);
                child->SetActive(false);
            }
        }
    }
    const GameDifficulty difficulty = Difficulty();
    for (const DunkRoute& route : dunkRoutes) {
        if (std::ranges::find(route.difficulties, difficulty) == route.difficulties.end()) continue;
        // Repeating a route weights the draw: chances of 3 and 1 give four entries, so the first
        // route comes up three times in four. A chance of 0 keeps a route out.
        for (int i = 0; i < route.chance; ++i) randomApproachList.push_back(route);
    }
    Spawn();
    CheerLook(kLookers);
}

void DunkerManager::OnPhysicsStep() {
    if (pause) return;
    spawnTick += Time::Delta();
    if (spawnTick <= INTERVALTIME) return;
    // Spawn resets spawnTick only on a launch or a held-back one. While no dunker is ready the
    // tick stays above the interval, and Spawn is tried again on each physics step.
    if (spawnCharacters) {
        Spawn();
    } else if (gameOver) {
        Bummer();
    }
}

// Works in two halves: launch the dunker readied earlier, then ready the next. A launch held back
// returns before the second half, so the readied dunker keeps its circle and route for the retry.
void DunkerManager::Spawn() {
    if (nextDunker) {
        CheerLook(kLookers);
        if (!activeDunkers.empty()) {
            // Launches are appended and removals keep the order, so the back is the latest dunker
            // sent.
            const Ref<Dunker>& last = activeDunkers.back();
            // Compares the arrival this launch would have with the previous one plus the gap. If
            // the last dunker is done at 10.0 and the trip takes 3 s, a launch at 8.0 would arrive
            // at 11.0, not after 11.5, and waits; at 8.6 it would arrive at 11.6 and goes.
            if (last && Time::Now() + nextDunker->TravelTime() <= last->timeWhenDone + MAXDUNKTIME) {
                spawnTick = kRetryTick;
                return;
            }
        }
        nextDunker->StartTravel();
        if (Stats) ++Stats->basketJumpers;
        activeDunkers.push_back(nextDunker);
        nextDunker = nullptr;
        spawnTick = 0;
        // This was the extra launch granted by StopGame, so launching closes behind it.
        if (spawnOneMore) {
            spawnCharacters = false;
            spawnOneMore = false;
        }
    }
    // All three are checked before anything is taken, so a dunker never leaves the pool without a
    // circle and a route.
    if (!passiveDunkers.empty() && !circleImages.empty() && !randomApproachList.empty()) {
        nextDunker = passiveDunkers.front();
        // Taken at the front and returned at the back by DunkDone, so the longest-rested dunker
        // goes first.
        passiveDunkers.pop_front();
        const DunkRoute& route =
            randomApproachList[static_cast<size_t>(Dice().Range(0, static_cast<int>(randomApproachList.size())))];
        const Ref<Image> circle = circleImages.back();
        circleImages.pop_back();
        nextDunker->Prepare(*this, circle, route);
    }
}

void DunkerManager::CheerLook(int n) {
    if (!gameControl || !nextDunker || !nextDunker->handBall) return;
    std::vector<Ref<CheerCharacter>> crowd;
    for (const Ref<Node>& node : gameControl->CheerMeter.CheerNPCs) {
        if (!node) continue;
        if (const Ref<CheerCharacter> character = node->Find<CheerCharacter>(Include::Inactive))
            crowd.push_back(character);
    }
    // A smaller crowd turns as many heads as it has.
    const int count = static_cast<int>(crowd.size());
    n = std::min(n, count);
    for (int i = 0; i < n; ++i) {
        // A partial shuffle: each turn draws from the spectators not yet chosen, since the places
        // before i are settled, so nobody is picked twice. With n at most count, the range from i
        // to count is never empty.
        std::swap(crowd[static_cast<size_t>(i)], crowd[static_cast<size_t>(Dice().Range(i, count))]);
        crowd[static_cast<size_t>(i)]->LookAt(nextDunker->handBall);
    }
}

void DunkerManager::Bummer() {
    if (nextDunker) nextDunker->Bummer();
}

void DunkerManager::StopGame() {
    gameOver = true;
    // Decided once, on the end state's first frame: a later frame with fewer dunkers out must not send another.
    if (stopDecided_) return;
    stopDecided_ = true;
    // With no dunker or one out and launches still on, one more is let go for the final dunk. With
    // two or more out, launching stops at once and the last of them makes it.
    if (activeDunkers.size() < 2 && spawnCharacters) {
        spawnOneMore = true;
    } else {
        spawnCharacters = false;
    }
}

bool DunkerManager::CharactersDone() const {
    // The last dunker let go for the final dunk counts from the moment it is allowed, not from its launch.
    return activeDunkers.empty() && !spawnCharacters;
}

void DunkerManager::Pause(bool state) {
    // Only a change is passed on, so a repeated Pause(false) does not undo the slowed ring set by
    // ReadyToDunk.
    if (state != pause) {
        if (nextDunker) nextDunker->Pause(state);
        for (const Ref<Dunker>& dunker : activeDunkers) {
            if (dunker) dunker->Pause(state);
        }
        if (ringStateMachine) ringStateMachine->Speed = state ? 0 : 1;
    }
    pause = state;
}

// May be started before OnStart has filled the pool, hence the wait for a first dunker.
Routine DunkerManager::SetBalls(Asset<Mesh> mesh, Asset<Material> material) {
    while (passiveDunkers.empty()) co_await NextFrame();
    DebugLog(fmt::format("Dunkers {}", passiveDunkers.size()));
    for (const Ref<Dunker>& dunker : passiveDunkers) {
        if (dunker) dunker->SetBalls(mesh, material);
    }
    // The readied dunker has already left the pool, so the loop above does not reach it.
    if (nextDunker) nextDunker->SetBalls(mesh, material);
}

// Slow motion is kept for the final dunk: launches must be closed and the caller must be the last
// dunker sent. Earlier dunkers still out return here without effect.
void DunkerManager::ReadyToDunk(Dunker& dunker) {
    if (spawnCharacters) return;
    if (activeDunkers.empty() || activeDunkers.back().Get() != &dunker) return;
    if (ringStateMachine) ringStateMachine->Speed = kSlowRing;
    dunker.SlowMo();
    if (gameControl) gameControl->SlowMo();
}

void DunkerManager::MissedShot() {
    if (gameControl) gameControl->MissedShot();
}

void DunkerManager::TravelDone(Dunker& dunker, Ref<Image> image) {
    if (image) {
        image->Owner().SetActive(false);
        circleImages.push_back(image);
    }
    // Leaving this list lets CharactersDone become true. The dunker joins the pool only in
    // DunkDone, so between the two calls it is in neither list and cannot be readied again.
    std::erase_if(activeDunkers, [&](const Ref<Dunker>& active) { return !active || active.Get() == &dunker; });
}

void DunkerManager::DunkDone(Dunker& dunker) {
    dunker.Rest();
    passiveDunkers.emplace_back(&dunker);
    if (dunkers) dunker.Owner().SetParent(dunkers, Keep::LocalPose);
}

// On start, the accuracy picks one ring effect and one text: Perfect has its own pair, Fancy shows
// ringEffectLate with GreatText, and other values get the normal pair. On stop the type is ignored
// and all six are hidden.
void DunkerManager::EmitRingParticles(bool start, DunkAccuracy type) {
    if (start) {
        if (gameControl) gameControl->Dunked(static_cast<int>(type));
        Show(type == DunkAccuracy::Perfect ? ringEffectPerfect
             : type == DunkAccuracy::Fancy ? ringEffectLate
                                           : ringEffectNormal,
             true);
        Show(type == DunkAccuracy::Perfect ? PerfectText : type == DunkAccuracy::Fancy ? GreatText : GoodText, true);
        return;
    }
    for (const Ref<Node>& node :
         {ringEffectNormal, ringEffectLate, ringEffectPerfect, GoodText, GreatText, PerfectText}) {
        Show(node, false);
    }
}

void DunkerManager::ShakeCamera() {
    if (camStateMachine) camStateMachine->SetTrigger("Shake");
}

void DunkerManager::Cheer(int amount) {
    if (gameControl) gameControl->Cheer(amount);
}

void DunkerManager::Score(float fraction) {
    if (gameControl) gameControl->AddScore(fraction);
}

}  // namespace hoplark
