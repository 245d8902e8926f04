// The end of a game: the end screen's message and count-up, the closing sounds, and the hand-off of the statistics.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "backend/screens/NetworkChecker.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Label.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/game/GameTexts.h"
#include "minigame/game/HudWrites.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"
#include "progression/players/LobbyClient.h"
#include "progression/rewards/RewardsClient.h"
#include "progression/scores/HighScoreClient.h"

namespace hoplark {
namespace {

using HudWrites::Write;

constexpr float kAmbientFadeSeconds = 5;

std::string PickOne(const std::vector<std::string>& texts) {
    // Without this an empty list would be indexed. The end message is then the continue hint
    // alone.
    if (texts.empty()) return {};
    return texts[static_cast<size_t>(Dice().Range(0, static_cast<int>(texts.size())))];
}

}  // namespace

void MiniGame::ShowEndScore(float shown) {
    // Rounds up to whole points, so 1250.3 in the middle of the roll reads 1251. The 64-bit
    // integer holds scores beyond the range of an `int`.
    const std::string text = fmt::format("{}", static_cast<int64_t>(std::ceil(shown)));
    Write(EndVisuals.ScoreText, text);
    Write(EndVisuals.ScoreDupText, text);
}

void MiniGame::ShowEndMessage() {
    const cEndJumpVisuals& visuals = EndVisuals;
    // Any `ScoreID` other than 2 or 1 falls to the low texts.
    const std::vector<std::string>& texts = ScoreID == 2   ? visuals.HighScoreText
                                            : ScoreID == 1 ? visuals.MediumScoreText
                                                           : visuals.LowScoreText;
    const std::string message = PickOne(texts) + visuals.ContinueHint;
    Write(visuals.MessageText, message);
    Write(visuals.MessageDupText, message);
    ShowEndScore(GlobalScore());
}

// Runs as a chain of waits: the camera, the delay, the message, then the bonus roll. The
// statistics go out only at the end of it.
Routine MiniGame::EndDisplayScore() {
    if (EndVisuals.WaitForCamLerp) {
        // The time waited is summed up so that a camera that stays busy cannot hold back the end
        // screen for longer than `errorEndScoreTime`. The camera is asked for again on every pass,
        // as frames go by in between.
        while (gameCamera() && gameCamera()->Busy && _errorEndTime < errorEndScoreTime) {
            _errorEndTime += Time::Delta();
            co_await NextFrame();
        }
    }
    co_await Seconds(EndVisuals.EndDisplayDelay);
    ShowEndMessage();

    const Ref<Node> bonusBox = EndVisuals.TimeBonusConainer;
    if (Timing.UseBonusTime) {
        // The box needs at least one whole second on a count-down: it shows at 1.0 and stays
        // hidden at 0.8.
        const bool spare = Timing.TimingType == cTiming::eTimingType::CountDown && Timing._internalTime() >= 1;
        if (bonusBox) bonusBox->SetActive(spare);
        Write(EndVisuals.TimeBonusText, fmt::format("{}X{}", SpareSeconds, EndVisuals.PerSecondBonus));
        FireEvent(FlumboEventTriggerType::EndTimeBonus);
        // Rolls from the score to the score with the bonus, in `AddUpSpeed` seconds.
        const float from = GlobalScore();
        float shown = 0;
        // `shown` starts at 0, so a target of 0 skips the roll. With an `AddUpSpeed` of 2, a roll
        // from 1000 to 1500 shows 1250 after one second. The floor of 1e-3 prevents a division by
        // zero, and `t` stops at 1 so the roll does not overshoot.
        for (float t = 0; shown < ScoreTarget;) {
            t = std::min(t + Time::Delta() / std::max(EndVisuals.AddUpSpeed, 1e-3f), 1.f);
            shown = Lerp(from, ScoreTarget, t);
            ShowEndScore(shown);
            co_await NextFrame();
        }
    } else {
        if (bonusBox) bonusBox->SetActive(false);
        FireEvent(FlumboEventTriggerType::EndTimeBonus);
    }

    // Started but not awaited: the length of the stinger delays neither the continue event nor the
    // statistics.
    Start(EndAudio());
    FireEvent(FlumboEventTriggerType::ContinueGame);
    SendPlayerStats();
}

Routine MiniGame::EndAudio() {
    if (EndAudioTriggered) co_return;
    // Set before the first wait, so a second start of this routine ends at once, even while the
    // first is still waiting for the stinger.
    EndAudioTriggered = true;
    const Ref<SoundPoolManager> sounds = Manager();
    if (!sounds) co_return;
    if (!Audio.gameTheme.empty()) sounds->StopSound(Audio.gameTheme);
    if (!Audio.endStinger.empty()) {
        sounds->PlaySoundPushed(Audio.endStinger);
        const Asset<SoundClip> clip = sounds->GetAudioClipByID(Audio.endStinger);
        // With a stinger of 4 seconds and a `prePlayTime` of 1, the ambient sounds begin after 3
        // seconds. A missing clip counts as having no length.
        const float ends = Time::Now() + (clip ? clip->Length : 0);
        co_await Until([&] { return Time::Now() >= ends - Audio.prePlayTime; });
    }
    // The manager is looked up again because time may have passed since the first look.
    if (!Manager()) co_return;
    for (const cAmbientEndAudio& ambient : Audio.ambientEndAudio) {
        Manager()->PlaySoundPushed(ambient.audioID, ambient.volume, SoundPoolManager::kFromLibrary, true,
                                   kAmbientFadeSeconds);
    }
}

void MiniGame::SendPlayerStats() {
    // Only the first call gets through, so a game is not rewarded twice.
    if (HasSendPlayerStats) return;
    HasSendPlayerStats = true;
    const float score = GlobalScore();
    // Writes the full score straight away, as the animated count in play may not have caught up
    // with it.
    Write(Scoring.ScoreUIText, GameTexts::Score(score, Scoring.ScoreFormat));
    Write(Scoring.ScoreUITextDuplicate, GameTexts::Score(score, Scoring.ScoreFormat));

    const Ref<PlayerStats> stats = Stats();
    if (stats) {
        stats->score = static_cast<int>(score);
        // A game that never reached play has played for no time at all.
        const double played =
            startDateTime != 0 ? static_cast<double>(endDateTime - startDateTime) / 1000 - pauseTime : 0;
        // Milliseconds from a span in seconds: 65.5 seconds between start and end, less 5.5
        // paused, gives 60000. A negative span becomes 0.
        stats->time = std::max(0, static_cast<int>(std::ceil(played * 1000)));
        stats->powerStatValue = PowerStatValue;
        stats->speedStatValue = SpeedStatValue;
        // A count-down can end slightly below zero; a clock of -0.02 is stored as 0.
        stats->remaining = std::max(0, static_cast<int>(std::ceil(Timing._internalTime() * 1000)));
    }
    if (const Ref<NetworkChecker> checker = NetworkChecker::Instance(); checker && checker->DisplayRoot) {
        checker->HideNetworkChecker(false);
    }
    // The practice games have no kind of their own: what they would post would count as another game's.
    if (!stats || stats->gameType == GameType::Nb) return;
    // Comes after the fields above are filled, since the grant is given these statistics. Its
    // result is kept in them as `currentReward`.
    if (const Ref<RewardsClient> rewards = RewardsClient::Instance()) {
        stats->DebugLogSent();
        stats->currentReward = rewards->Grant(*stats);
    }
    if (const Ref<HighScoreClient> scores = HighScoreClient::Instance()) {
        scores->SynchronizeTrophy(stats->gameType, stats->difficulty);
    }
    // The next lobby visit tells the others what was played, and so asks again.
    if (const Ref<LobbyClient> lobby = LobbyClient::Instance()) lobby->SetLastGame(stats->gameType);
}

}  // namespace hoplark
