/*
 * Runs a round of passes and dunks. Set-up picks the parts for the difficulty and the season and
 * then adds what the player's stats give. OnFrame takes the round from Play through EndState and
 * GameOver to None, while dunks and misses come in through the actions and change score,
 * multiplier, cheer and the balls left. Running out of balls leads to EndState, which lasts until
 * the dunkers are done or the delay after the final dunk is over. `ended_` and `ranked_` keep late
 * calls from ending the round twice or changing a ranked score.
 */
#include "games/basketball/BasketBallGame.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/audio/SeasonSource.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/basketball/BallControl.h"
#include "games/basketball/BasketMissUI.h"
#include "games/basketball/DunkerManager.h"
#include "minigame/game/HudWrites.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

using HudWrites::Write;

constexpr float kCheerStep = 5;      ///< per cent of cheer per unit of a dunk's cheer
constexpr float kCheerFloor = 5;     ///< per cent below which a halved cheer drops to nothing
constexpr float kColourEase = 0.5f;  ///< share of the gap to the cheer colour closed per second
constexpr float kGameOverDelay = 2;  ///< seconds from the final dunk to the end screen
constexpr int kFullPower = 20;       ///< the highest power stat, which buys the most balls
constexpr float kStatScale = 10;     ///< stats are read off the curves in tenths
constexpr const char* kMissSound = "PassMissed";
constexpr const char* kOutOfBallsSound = "TimeEnd";  ///< the last ball lost ends play as the clock's end does

// The keys are spread evenly over 0 to 1. With three keys, 0.75 gives place 1.5, halfway between
// the second and the third. At 1 the place is 2, but `low` is held at 1 so that `low + 1` stays
// inside the list, and the blend lands on the last key. The early return for one key also keeps
// `size() - 2` from wrapping round.
Color Gradient(const std::vector<Color>& keys, float at) {
    if (keys.empty()) return Color{1, 1, 1, 1};
    if (keys.size() == 1) return keys.front();
    const float place = std::clamp(at, 0.f, 1.f) * static_cast<float>(keys.size() - 1);
    const size_t low = std::min(static_cast<size_t>(place), keys.size() - 2);
    return Lerp(keys[low], keys[low + 1], place - static_cast<float>(low));
}

}  // namespace

void BasketBallGame::Describe(Schema<BasketBallGame>& type) {
    type.Base<MiniGame>()
        .Field("cameraWrapper", &BasketBallGame::cameraWrapper)
        .Field("ballControl", &BasketBallGame::ballControl)
        .Field("dunkerManager", &BasketBallGame::dunkerManager)
        .Field("missUI", &BasketBallGame::missUI)
        .Field("finalDunkUI", &BasketBallGame::finalDunkUI)
        .Field("ballType", &BasketBallGame::ballType)
        .Field("showBall", &BasketBallGame::showBall)
        .Field("seasonalLobby", &BasketBallGame::seasonalLobby)
        .Field("seasons", &BasketBallGame::seasons)
        .Field("maxMultiplier", &BasketBallGame::maxMultiplier)
        .Field("dunkScore", &BasketBallGame::dunkScore)
        .Field("difficulties", &BasketBallGame::difficulties)
        .Field("multiplierGradient", &BasketBallGame::multiplierGradient)
        .Field("multiplierGraphic", &BasketBallGame::multiplierGraphic)
        .Field("cheerDarknessMaterial", &BasketBallGame::cheerDarknessMaterial)
        .Field("cheerDarknessColor", &BasketBallGame::cheerDarknessColor)
        .Field("BonusTimeText", &BasketBallGame::BonusTimeText)
        .Field("StatTimeBoost", &BasketBallGame::StatTimeBoost)
        .Field("powerType", &BasketBallGame::powerType)
        .Action("AddScore", &BasketBallGame::AddScore)
        .Action("MissedShot", &BasketBallGame::MissedShot)
        .Action("Cheer", &BasketBallGame::Cheer)
        .Action("SlowMo", &BasketBallGame::SlowMo)
        .Action("Dunked", &BasketBallGame::Dunked)
        .Action("GameOverSound", &BasketBallGame::GameOverSound)
        .Action("EndGame", &BasketBallGame::EndGame);
}

void BasketBallGame::OnCreate() {
    MiniGame::OnCreate();
    // The order matters. The difficulty may replace `ballControl` and the season may replace
    // `ballType` and `showBall`, so both are chosen before the hand is given its balls. The stats
    // come last, because they add to the misses that the difficulty has set.
    ChooseDifficulty();
    ChooseSeason();
    if (ballControl) {
        ballControl->throwableObject = ballType;
        // The hand puts its own ball on show between throws: the season's, when there is one.
        if (showBall) ballControl->showBall = showBall;
    }
    if (showBall) showBall->SetActive(true);
    SetItemStats();
    useEndState = true;
}

// Switches on the hand of the matching record and off those of the others. If no record matches,
// the game keeps the limits and the hand it was described with.
void BasketBallGame::ChooseDifficulty() {
    for (const BasketDifficulty& record : difficulties) {
        const bool chosen = record.difficulty == _difficulty;
        if (record.ballControl) record.ballControl->SetActive(chosen);
        if (!chosen) continue;
        Timing.TimingType = record.gameType;
        if (Timing.TimerAnimation) {
            Timing.TimerAnimation->Owner().SetActive(record.gameType != cTiming::eTimingType::Disabled);
        }
        if (cameraWrapper && record.cameraPos) {
            cameraWrapper->SetPosition(record.cameraPos->Position());
            cameraWrapper->SetRotation(record.cameraPos->Rotation());
        }
        if (record.ballControl) ballControl = record.ballControl->Get<BallControl>();
        maxMultiplier = record.maxMultiplier;
        dunkScore = record.dunkScore;
        // Only a game without a clock takes its number of balls from the record; in the others
        // `misses` is left as it was.
        if (record.gameType == cTiming::eTimingType::Disabled) misses = record.maxMisses;
    }
}

void BasketBallGame::ChooseSeason() {
    const SeasonSource* source = seasonalLobby ? seasonalLobby->As<SeasonSource>() : nullptr;
    if (!source) return;
    const std::string season = source->CurrentSeasonName();
    for (const BasketSeason& record : seasons) {
        if (record.name != season) continue;
        // The old ball is hidden before the pointer moves to the season's one, and only when there
        // is one to take its place.
        if (showBall && record.showBall) showBall->SetActive(false);
        if (record.showBall) showBall = record.showBall;
        // The scene's own ball would otherwise stand where the season's is served.
        if (ballType && record.ThrowBall) ballType->SetActive(false);
        if (record.ThrowBall) ballType = record.ThrowBall;
        // The dunker manager runs this routine itself, with the mesh and material of the season's
        // basket.
        if (dunkerManager) dunkerManager->Start(dunkerManager->SetBalls(record.basketMesh, record.basketMaterial));
        return;
    }
}

// A power of 0 to 4 buys nothing, 5 to 9 one ball, 10 to 19 two, and 20 three.
int BasketBallGame::BonusBalls(int powerStat) {
    if (powerStat == kFullPower) return 3;
    if (powerStat > 9) return 2;
    if (powerStat > 4) return 1;
    return 0;
}

// Power gives extra balls, except on Easy, where it gives extra seconds. Both are added on top of
// the present values, so this must run once per game, after the difficulty is chosen.
void BasketBallGame::SetItemStats() {
    MiniGame::SetItemStats();
    if (_difficulty != GameDifficulty::Easy) {
        bonusMisses = BonusBalls(PowerStatValue);
        misses += bonusMisses;
        Write(statBoostPopup.powerText, fmt::format("{}", bonusMisses));
        Write(powerType, "BALL");
    } else {
        // A power of 15 reads the curve at 1.5. If the curve gives 0.4 there and `StatTimeBoost`
        // is 20, the bonus is 8 seconds.
        const int bonus =
            RoundToInt(PowerCurve.Evaluate(static_cast<float>(PowerStatValue) / kStatScale) * StatTimeBoost);
        if (bonus > 0) {
            if (BonusTimeText) {
                if (const Ref<Node> parent = BonusTimeText->Owner().Parent()) parent->SetActive(true);
                Write(BonusTimeText, fmt::format("+{}s", bonus));
            }
            Timing.StartTime += static_cast<float>(bonus);
        }
        Write(statBoostPopup.powerText, fmt::format("{}s", bonus));
        Write(powerType, "TIME");
    }
    if (SpeedStatValue > 0 && ballControl) {
        const float interval = SpeedCurve.Evaluate(static_cast<float>(SpeedStatValue) / kStatScale);
        ballControl->throwInterval = interval;
        const float base = SpeedCurve.Evaluate(0);
        // Tells how much shorter the wait between balls is than at speed 0: an interval of 1.5
        // against a base of 2 shows 25%. A base of 0 would divide by zero, so it shows 0%.
        const int faster = base != 0 ? RoundToInt((1 - interval / base) * 100) : 0;
        Write(statBoostPopup.speedText, fmt::format("{}%", faster));
    }
}

void BasketBallGame::StartGame() {
    MiniGame::StartGame();
    if (ballControl) ballControl->StartThrowing();
    if (dunkerManager) dunkerManager->spawnCharacters = true;
    // `misses` already holds the bonus balls here; the second number says how many of them are
    // bonus.
    if (missUI) missUI->Init(misses, bonusMisses);
}

void BasketBallGame::PausedStep() {
    // Hand and dunkers are told of a pause once, on its first frame. OnFrame clears the flag and
    // tells them again when the pause is over.
    if (pausedBehaviour) return;
    if (ballControl) ballControl->Pause(true);
    if (dunkerManager) dunkerManager->Pause(true);
    pausedBehaviour = true;
}

void BasketBallGame::OnFrame() {
    if (IsPaused()) {
        PausedStep();
        return;
    }
    if (pausedBehaviour) {
        if (ballControl) ballControl->Pause(false);
        if (dunkerManager) dunkerManager->Pause(false);
        pausedBehaviour = false;
    }
    if (!SceneFadeDone) return;
    StartThemeInIntro();
    IntroGameStates();
    switch (GameState) {
        case eGameStates::Play:
            // Zero stands for not started yet, so both times are taken on the first frame of play
            // and the intro is not counted.
            if (startTime == 0) {
                startTime = Time::Now();
                startDateTime = Clock::Current().UnixMs();
            }
            if (Timing.Enabled) ClockStep();
            ScoreSampleStep();
            ScoreDisplayStep(true);
            break;
        case eGameStates::EndState: EndStateStep(); break;
        case eGameStates::GameOver: BasketGameOverStep(); break;
        default: break;
    }
    // Each frame closes a share of the gap that is left, so the colour nears its target ever more
    // slowly: a frame of 0.02 seconds closes 1% of it. This runs in every state, so the darkness
    // also fades out after the round has ended.
    cheerColor = Lerp(cheerColor, targetColor, Time::Delta() * kColourEase);
    if (cheerDarknessMaterial) cheerDarknessMaterial->OwnMaterial().Tint = cheerColor;
}

// Repeated each frame for as long as the state lasts. The final dunk's sign is switched on in the
// first of them only, and the round ends when the dunkers are done, or at once if there is no
// dunker manager.
void BasketBallGame::EndStateStep() {
    if (dunkerManager) dunkerManager->StopGame();
    if (!finalDunk) {
        if (finalDunkUI) finalDunkUI->SetActive(true);
        finalDunk = true;
    }
    if (!dunkerManager || dunkerManager->CharactersDone()) {
        Start(EndAudio());
        EndGame();
        EnterGameOver();
        targetColor = Color{0, 0, 0, 0};
    }
}

void BasketBallGame::EnterGameOver() {
    // Both EndStateStep and the routine after the final dunk come here. The first to arrive during
    // EndState wins and the other does nothing, so the result is worked out once.
    if (ended_ || GameState != eGameStates::EndState) return;
    ended_ = true;
    GameState = eGameStates::GameOver;
}

void BasketBallGame::BasketGameOverStep() {
    if (endDateTime == 0) endDateTime = Clock::Current().UnixMs();
    if (const Ref<PlayerStats> stats = Stats()) {
        if (ballControl) stats->ballsThrown = ballControl->BallsThrown();
        // Set before the ranking, which is looked up by this difficulty.
        stats->difficulty = _difficulty;
        if (RewardsClient::Instance()) {
            stats->ranking = Rankings::CurrentRank(stats->gameType, stats->difficulty, GlobalScore(), true);
        }
        // Ranks count from 1 and this index from 0: rank 3 becomes 2, and a rank of 0 stays at 0.
        ScoreID = std::max(static_cast<int>(stats->ranking) - 1, 0);
    }
    ScoreTarget = GlobalScore();
    // From here on AddScore turns dunks away, so the score shown and ranked stays as it is.
    ranked_ = true;
    // The last dunk's grade would sit on the end screen for as long as its slow clip runs.
    if (dunkerManager) dunkerManager->EmitRingParticles(false, DunkAccuracy::Regular);
    Start(EndDisplayScore());
    // Leaving GameOver at once is what makes this step run only one time.
    GameState = eGameStates::None;
}

void BasketBallGame::EndGame() {
    if (missUI) missUI->Owner().SetActive(false);
    if (dunkerManager) dunkerManager->spawnCharacters = false;
    if (ballControl) ballControl->StopThrowing();
}

void BasketBallGame::GameOverSound() {
    Start(EndAudio());
}

void BasketBallGame::AddScore(float fraction) {
    // A dunk that lands after the result was ranked would make the score sent differ from the stars given for it.
    if (ranked_) return;
    // A multiplier that was never set counts as 1, so the first scoring dunk raises it to 2.
    if (CurrentMultiplier() == 0) SecuredFields::SetFloat("CurrentMultiplier", 1);
    const float points = static_cast<float>(dunkScore) * fraction;
    // Called before the multiplier goes up, so a dunk's own raise does not count towards that
    // dunk. A fraction of 0 gives no points and leaves the multiplier where it is; any other adds
    // 1, up to `maxMultiplier`.
    MiniGame::AddScore(points, 0);
    const float raised = points == 0 ? CurrentMultiplier() : CurrentMultiplier() + 1;
    SecuredFields::SetFloat("CurrentMultiplier", std::min(std::max(raised, 0.f), static_cast<float>(maxMultiplier)));
    UpdateMultiplier();
}

void BasketBallGame::UpdateMultiplier() {
    if (!multiplierGraphic) return;
    const float multiplier = CurrentMultiplier();
    Node& label = multiplierGraphic->Owner();
    if (multiplier < 2) {
        label.SetActive(false);
        return;
    }
    label.SetActive(true);
    multiplierGraphic->Text = fmt::format("{}X", RoundToInt(multiplier));
    const float share = maxMultiplier > 0 ? multiplier / static_cast<float>(maxMultiplier) : 1;
    // The label grows from 0.75 towards 1.5 of its size: a multiplier of 4 out of 8 is a share of
    // 0.5 and a scale of 1.125. Below 2 it is hidden, as there is nothing to multiply.
    label.SetLocalScale(Vec3(0.75f + 0.75f * share));
    multiplierGraphic->Tint = Gradient(multiplierGradient, share);
}

// Halves the cheer and puts the multiplier back to 1 in each kind of game. Only games that do not
// count down also lose a ball for it.
void BasketBallGame::MissedShot() {
    Cheer(0);
    SecuredFields::SetFloat("CurrentMultiplier", 1);
    UpdateMultiplier();
    const Ref<SoundPoolManager> sounds = Manager();
    // Asked before the count goes down, so a count of 1 means that this miss uses up the last
    // ball.
    const bool lastBall =
        Timing.TimingType != cTiming::eTimingType::CountDown && misses <= 1 && GameState == eGameStates::Play;
    if (sounds) sounds->PlaySound2D(lastBall ? kOutOfBallsSound : kMissSound, SoundPoolManager::kFromLibrary);
    if (Timing.TimingType == cTiming::eTimingType::CountDown) return;
    --misses;
    DebugLog(fmt::format("Misses left {}", misses));
    if (missUI) missUI->UpdateHealth(misses);
    // The test for Play lets the event fire once: further balls missed during EndState still lower
    // the count but do not end the round again.
    if (misses <= 0 && GameState == eGameStates::Play) {
        FireEvent(FlumboEventTriggerType::GameEndWithNoHighScore);
        GameState = eGameStates::EndState;
    }
}

// A positive amount adds 5 per cent for each unit, up to 100; zero or less halves the meter. From
// 40 a miss leaves 20, while from 8 it would leave 4, which is under the floor and becomes 0. The
// bar jumps to the new value, but the darkness only gets a new target that OnFrame eases towards.
void BasketBallGame::Cheer(int amount) {
    float& percent = CheerMeter.SuccessProcentage;
    if (amount > 0) {
        percent = std::min(percent + kCheerStep * static_cast<float>(amount), 100.f);
    } else {
        percent *= 0.5f;
        if (percent < kCheerFloor) percent = 0;
    }
    targetColor = Lerp(Color{0, 0, 0, 0}, cheerDarknessColor, percent / 100);
    if (CheerMeter.Boostbar) CheerMeter.Boostbar->FillAmount = percent / 100;
    CheerDistibutor();
}

void BasketBallGame::SlowMo() {
    // From now on the next Dunked counts as the final one and starts the way to the end screen.
    slowmo = true;
    FireEvent(FlumboEventTriggerType::ClearGame);
    if (missUI) missUI->Owner().SetActive(false);
    if (ballControl) ballControl->StopThrowing();
    if (cameraWrapper) {
        if (const Ref<Animator> move = cameraWrapper->Get<Animator>()) move->SetEnabled(true);
    }
}

void BasketBallGame::Dunked(int type) {
    const Ref<PlayerStats> stats = Stats();
    // The type is used as an index, so the count is raised only for one that lies within the
    // array.
    if (stats && type >= 0 && type < GameStats::DunkKinds) ++stats->dunkCount[static_cast<size_t>(type)];
    if (!slowmo) return;
    if (stats) stats->dunkFinal = static_cast<DunkAccuracy>(type);
    Start(GameOverAfterFinalDunk());
}

// Waits so that the final dunk can be seen before the end screen. If EndStateStep has ended the
// round in the meantime, EnterGameOver does nothing.
Routine BasketBallGame::GameOverAfterFinalDunk() {
    Start(EndAudio());
    co_await Seconds(kGameOverDelay);
    EnterGameOver();
}

}  // namespace hoplark
