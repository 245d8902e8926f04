/*
 * Runs a foam-cube game from loading to the end screen. `OnCreate` takes what the played
 * difficulty needs and loads the first level; `OnFrame` then steps the state machine, which in
 * play runs the clock, the score and the draining of the pit. Landed cubes come in through
 * `AddBlock`, which moves `collectedBlocks` and the foam's height with it. When time is up,
 * `DunkCharacter` compares that count with `requiredBlocks`. It then either sets `drainPit`, so
 * that `DrainPit` goes on to `MakeLevel` for the next level, or lets the base class end the game.
 */
#include "games/zoviduve/ZoviDuveGame.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "games/zoviduve/FoamCubeControl.h"
#include "games/zoviduve/FoamJumper.h"
#include "games/zoviduve/ZoviDuveLevel.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr int kDamagedSpray = 5;          ///< drain particles for a damaged cube in the foam pit
constexpr int kDiveTricks = 3;            ///< the diver's "Trick" values, 0 to 2
constexpr float kDiveTakeOff = 0.5f;      ///< seconds before the diver is asked whether it is back at rest
constexpr float kDiveCheckEvery = 0.05f;  ///< seconds between those questions
constexpr float kGameOverHorn = 2;        ///< seconds from the horn to the end screen
constexpr float kLabelScale = 0.75f;      ///< the multiplier label's size at none, and what the highest adds to it
constexpr std::string_view kHorn = "Airhorn";

// The colours are evenly spaced stops, and `at` runs from 0 to 1 across them. With three colours,
// 0.25 scales to 0.5 and mixes the first two equally, while 1 scales to 2, which has no stop above
// it and gives the last. An empty list gives white.
Color GradientAt(const std::vector<Color>& colours, float at) {
    if (colours.empty()) return Color{1, 1, 1, 1};
    const float scaled = std::clamp(at, 0.f, 1.f) * static_cast<float>(colours.size() - 1);
    const auto below = static_cast<size_t>(scaled);
    if (below + 1 >= colours.size()) return colours.back();
    return Lerp(colours[below], colours[below + 1], scaled - static_cast<float>(below));
}

}  // namespace

void ZoviDuveDifficulty::Describe(Schema<ZoviDuveDifficulty>& type) {
    type.Field("difficulty", &ZoviDuveDifficulty::difficulty)
        .Field("levelText", &ZoviDuveDifficulty::levelText)
        .Field("foamCubeControl", &ZoviDuveDifficulty::foamCubeControl)
        .Field("cameraPos", &ZoviDuveDifficulty::cameraPos);
}

// `cubeControl` and `levels` are not fields here, because `OnCreate` fills them from the entry for
// the played difficulty.
void ZoviDuveGame::Describe(Schema<ZoviDuveGame>& type) {
    type.Base<MiniGame>()
        .Field("cubePitVisual", &ZoviDuveGame::cubePitVisual)
        .Field("cameraWrapper", &ZoviDuveGame::cameraWrapper)
        .Field("character", &ZoviDuveGame::character)
        .Field("pitDrainParticles", &ZoviDuveGame::pitDrainParticles)
        .Field("trampolineJumpers", &ZoviDuveGame::trampolineJumpers)
        .Field("maxMultiplier", &ZoviDuveGame::maxMultiplier)
        .Field("difficulties", &ZoviDuveGame::difficulties)
        .Field("multiplierGradient", &ZoviDuveGame::multiplierGradient)
        .Field("multiplierGraphic", &ZoviDuveGame::multiplierGraphic)
        .Action("EndGame", &ZoviDuveGame::EndGame)
        .Action("WrongShot", &ZoviDuveGame::WrongShot)
        .Action("AddMultiplier", &ZoviDuveGame::AddMultiplier)
        .Action("TriggerGameOver", &ZoviDuveGame::TriggerGameOver);
}

void ZoviDuveGame::OnCreate() {
    MiniGame::OnCreate();
    // The loop goes on after a match, so a second entry for the same difficulty replaces the
    // levels of the first.
    for (const ZoviDuveDifficulty& entry : difficulties) {
        if (entry.difficulty != _difficulty) continue;
        if (cameraWrapper && entry.cameraPos) {
            cameraWrapper->SetPosition(entry.cameraPos->Position());
            cameraWrapper->SetRotation(entry.cameraPos->Rotation());
        }
        if (entry.foamCubeControl) {
            entry.foamCubeControl->SetActive(true);
            cubeControl = entry.foamCubeControl->Get<FoamCubeControl>();
        }
        levels.clear();
        if (entry.levelText) {
            // `Lines` gives views into the asset's text, so each line is copied into a string that
            // `levels` owns.
            for (const std::string_view line : ZoviDuveLevel::Lines(entry.levelText->Text)) levels.emplace_back(line);
        }
    }
    if (cubePitVisual) {
        // The foam starts out placed at its full height, and the empty height is worked out from
        // that. Both must be set before `MakeLevel` below, which places the foam between them.
        highPitPos = cubePitVisual->Position();
        lowPitPos = highPitPos - Vec3(0, kPitDepth, 0);
        cubePitVisual->SetPosition(lowPitPos);
    }
    if (multiplierGraphic) multiplierGraphic->Owner().SetActive(false);
    useEndState = true;
    MakeLevel(0);
    if (pitDrainParticles) pitDrainParticles->Stop();
}

void ZoviDuveGame::MakeLevel(int at) {
    std::optional<ZoviDuveLevel> read;
    for (; at >= 0 && at < static_cast<int>(levels.size()); ++at) {
        const std::string& line = levels[static_cast<size_t>(at)];
        if (!ZoviDuveLevel::IsLevelLine(line)) continue;
        read = ZoviDuveLevel::Read(line);
        if (read) break;
        DebugLogWarning(fmt::format("Level line {} is not cubes;seconds;damaged: '{}'", at + 1, line));
    }
    // With no level left, the base version ends the game. This class's own `TimesUp` would send
    // the diver in again.
    if (!read) {
        MiniGame::TimesUp();
        return;
    }
    collectedBlocks = 0;
    requiredBlocks = read->requiredBlocks;
    Timing.StartTime = read->seconds;
    Timing.TimingType = cTiming::eTimingType::CountDown;
    if (Timing.TimeUIText) Timing.TimeUIText->Owner().SetActive(true);
    if (Timing.TimerAnimation) Timing.TimerAnimation->Owner().SetActive(true);
    // Clears what an earlier count-down may have left before the clock is enabled. The clock is
    // stepped in `PlayStepOfLevel`, so the level loaded by `OnCreate` waits for play to begin.
    Timing.FirstTime = false;
    Timing.Warning = false;
    Timing.TimeUp = false;
    Timing.Enabled = true;
    if (cubeControl) cubeControl->badPercentage = read->badPercentage;
    PlacePit(0);
    // Jumpers and fields pair up by index as far as the shorter list goes. An empty slot still
    // uses up its field, so the jumpers after it keep theirs.
    for (size_t i = 0; i < trampolineJumpers.size() && i < read->jumps.size(); ++i) {
        if (trampolineJumpers[i]) trampolineJumpers[i]->StartJumping(read->jumps[i]);
    }
    level = at;
}

void ZoviDuveGame::OnFrame() {
    if (IsPaused()) {
        // `pausedBehaviour` holds the state of the last frame, so the thrower is told once when a
        // pause begins and once when it ends.
        if (!pausedBehaviour && cubeControl) cubeControl->Pause(true);
        pausedBehaviour = true;
        return;
    }
    if (pausedBehaviour) {
        if (cubeControl) cubeControl->Pause(false);
        pausedBehaviour = false;
    }
    if (!SceneFadeDone) return;
    StartThemeInIntro();
    IntroGameStates();
    switch (GameState) {
        case eGameStates::GameOver: GameOverOfGame(); break;
        case eGameStates::EndState: GameState = eGameStates::GameOver; break;
        case eGameStates::Play: PlayStepOfLevel(); break;
        default: break;
    }
}

void ZoviDuveGame::PlayStepOfLevel() {
    // Zero means that play has not begun, so both start times are taken on the first frame of play
    // and leave out the intro.
    if (startTime == 0) {
        startTime = Time::Now();
        startDateTime = Clock::Current().UnixMs();
    }
    if (Timing.Enabled) ClockStep();
    ScoreDisplayStep(true);
    ScoreSampleStep();
    if (drainPit) DrainPit();
}

void ZoviDuveGame::GameOverOfGame() {
    // The game's time runs to here, as the statistics count it.
    endDateTime = Clock::Current().UnixMs();
    ScoreTarget = GlobalScore();
    if (const Ref<PlayerStats> stats = Stats()) {
        stats->difficulty = _difficulty;
        if (RewardsClient::Instance()) {
            stats->ranking = Rankings::CurrentRank(stats->gameType, stats->difficulty, ScoreTarget, true);
        }
        // Turns a rank counted from 1 into an index counted from 0; a rank of 0 also gives 0
        // rather than -1.
        ScoreID = std::max(static_cast<int>(stats->ranking) - 1, 0);
    }
    // Cubes still in the air may land yet: they count for nothing now.
    MarkResultFinal();
    Start(EndDisplayScore());
    // Leaving `GameOver` keeps the next frame from starting the end display a second time.
    GameState = eGameStates::None;
}

void ZoviDuveGame::StartGame() {
    MiniGame::StartGame();
    if (cubeControl) cubeControl->StartThrowing();
}

// Does not call the base version, since time running out ends only the level. `DunkCharacter`
// calls it when the target was missed.
void ZoviDuveGame::TimesUp() {
    if (cubeControl) cubeControl->StopThrowing();
    Start(DunkCharacter());
}

bool ZoviDuveGame::AnyJumperJumping() const {
    return std::ranges::any_of(trampolineJumpers,
                               [](const Ref<FoamJumper>& jumper) { return jumper && jumper->isJumping(); });
}

Routine ZoviDuveGame::DunkCharacter() {
    for (const Ref<FoamJumper>& jumper : trampolineJumpers) {
        if (jumper) jumper->StopJumping();
    }
    while (AnyJumperJumping()) co_await NextFrame();
    // Decided only after the background jumpers have come to rest, so cubes that land during that
    // wait still count.
    const bool success = collectedBlocks >= requiredBlocks;
    if (character) {
        character->SetInteger("Trick", Dice().Range(0, kDiveTricks));
        character->SetBool("Success", success);
        character->SetTrigger("Jump");
    }
    // Just after the trigger the animator can still be in its idle state, which the loop below
    // would take for a finished dive.
    co_await Seconds(kDiveTakeOff);
    while (character && !character->CurrentState(0).IsTag("Idle")) co_await Seconds(kDiveCheckEvery);
    if (success) {
        FireEvent(FlumboEventTriggerType::ClearBoard);
        ++level;
        if (pitDrainParticles) pitDrainParticles->Play();
        drainTick = 1;
        drainPit = true;
    } else {
        MiniGame::TimesUp();
    }
}

// `drainTick` does two jobs. From 1 down to 0 it is the foam's height, so draining takes a second;
// it is then set to -1 and runs on to -1.5 as the pause before the next level. Setting it to -1
// also closes the branch that stops the particles, so they are not stopped again on later frames.
void ZoviDuveGame::DrainPit() {
    PlacePit(drainTick);
    drainTick -= Time::Delta();
    if (drainTick <= 0 && drainTick > -1) {
        if (pitDrainParticles) pitDrainParticles->Stop();
        drainTick = -1;
    }
    if (drainTick > -1 - kDrainPause) return;
    drainPit = false;
    MakeLevel(level);
    // Past the last level the game is over, and the thrower stays idle.
    if (GameState == eGameStates::Play && cubeControl) cubeControl->StartThrowing();
}

void ZoviDuveGame::PlacePit(float fill) {
    if (cubePitVisual) cubePitVisual->SetPosition(Lerp(lowPitPos, highPitPos, std::clamp(fill, 0.f, 1.f)));
}

void ZoviDuveGame::AddScore(float score) {
    // The multiplier can still be 0 before anything has raised it, and is made 1 first so that the
    // score counts in full.
    if (CurrentMultiplier() == 0) SecuredFields::SetFloat("CurrentMultiplier", 1);
    MiniGame::AddScore(score, 0);
}

void ZoviDuveGame::AddBlock(bool goodBlock) {
    if (goodBlock) {
        AddScore(static_cast<float>(kGoodBlockScore));
        ++collectedBlocks;
    } else {
        UpdateMultiplier(-1);
        // Progress stops at zero: 7 cubes drop to 2, but 3 drop to 0 rather than -2.
        collectedBlocks = std::max(collectedBlocks - kDamagedBlockCost, 0);
        if (pitDrainParticles) pitDrainParticles->Emit(kDamagedSpray);
    }
    // With 25 of 50 cubes the foam stands half way, 1.25 metres above empty. A target of 0 counts
    // as full, which also avoids dividing by zero.
    PlacePit(requiredBlocks > 0 ? static_cast<float>(collectedBlocks) / static_cast<float>(requiredBlocks) : 1.f);
}

void ZoviDuveGame::UpdateMultiplier(int dir) {
    const float top = static_cast<float>(maxMultiplier);
    const float multiplier = dir > 0 ? std::clamp(CurrentMultiplier() + 1, 0.f, top) : 1.f;
    SecuredFields::SetFloat("CurrentMultiplier", multiplier);
    if (!multiplierGraphic) return;
    Node& label = multiplierGraphic->Owner();
    if (multiplier < 2) {
        label.SetActive(false);
        return;
    }
    // The multiplier climbs by one at a time, so it passes through 2 after a reset, and the label
    // then stays on until the next one.
    if (multiplier == 2) label.SetActive(true);
    // With a highest multiplier of 8, 2 gives a share of 0.25 and a label size of 0.9375, and 8
    // gives a share of 1 and a size of 1.5.
    const float share = top > 0 ? multiplier / top : 1.f;
    multiplierGraphic->Text = fmt::format("{}X", static_cast<int>(multiplier));
    label.SetLocalScale(Vec3(share * kLabelScale + kLabelScale));
    multiplierGraphic->Tint = GradientAt(multiplierGradient, share);
}

void ZoviDuveGame::EndGame() {
    if (cubeControl) cubeControl->StopThrowing();
}

// The state changes only after the horn's two seconds, and `OnFrame` then runs `GameOverOfGame`.
// Until then the frames go on in whatever state the game is in.
Routine ZoviDuveGame::TriggerGameOver() {
    if (const Ref<SoundPoolManager> sounds = Manager()) {
        sounds->StopSound(Audio.gameTheme);
        sounds->PlaySoundPushed(std::string(kHorn));
    }
    co_await Seconds(kGameOverHorn);
    GameState = eGameStates::GameOver;
}

}  // namespace hoplark
