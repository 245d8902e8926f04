/*
 * Fills a score board with one high score list and leads out of the scene. PushPlayerStats notes
 * which list is wanted and starts CollectHighScores, which looks each frame until the list is
 * valid and hands it to PushInfo for the texts, the podium, the jingle and the connection sign.
 * The list itself is not kept: CurrentList finds it again from game, difficulty, mode and scope.
 * updating_ is up from the push until the list is shown, is gone, or the network has failed for a
 * caller that set netErr.
 */
#include "progression/scores/ScoreBoardRanking.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "core/ui/text/CurveText3D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "platform/Clock.h"
#include "progression/scores/HighScoreClient.h"
#include "progression/scores/PlayerParks.h"
#include "progression/scores/ScoreBoardTexts.h"

namespace hoplark {
namespace {

// Stands in the columns while a connected board has no valid list.
constexpr const char* kPending = " - ";
constexpr float kConnectionMessageDelay = 1;  ///< seconds a list may be late before the sign shows

}  // namespace

void ScoreBoardRanking::cHighLight::Describe(Schema<cHighLight>& type) {
    type.Field("HighLightRank", &cHighLight::HighLightRank)
        .Field("HighLightName", &cHighLight::HighLightName)
        .Field("HighLightScore", &cHighLight::HighLightScore)
        .Field("HighLightTimeStamp", &cHighLight::HighLightTimeStamp);
}

void ScoreBoardRanking::Describe(Schema<ScoreBoardRanking>& type) {
    type.Base<DebugBehaviour>()
        .Field("CurrentGame", &ScoreBoardRanking::CurrentGame)
        .Field("CurrentDifficulty", &ScoreBoardRanking::CurrentDifficulty)
        .Field("sceneFade", &ScoreBoardRanking::sceneFade)
        .Field("CurveText", &ScoreBoardRanking::CurveText)
        .Field("MaxPlayerCharacter", &ScoreBoardRanking::MaxPlayerCharacter)
        .Field("PlaySounds", &ScoreBoardRanking::PlaySounds)
        .Field("GameName", &ScoreBoardRanking::GameName)
        .Field("Ranks", &ScoreBoardRanking::Ranks)
        .Field("Names", &ScoreBoardRanking::Names)
        .Field("Scores", &ScoreBoardRanking::Scores)
        .Field("TimeStamps", &ScoreBoardRanking::TimeStamps)
        .Field("noConnectionObject", &ScoreBoardRanking::noConnectionObject)
        .Field("HighLight", &ScoreBoardRanking::HighLight)
        .Field("CustomCharacterRoots", &ScoreBoardRanking::CustomCharacterRoots)
        .Field("switchTimeSeconds", &ScoreBoardRanking::switchTimeSeconds)
        .Field("LobbySceneName", &ScoreBoardRanking::LobbySceneName)
        .Action("RetryGame", &ScoreBoardRanking::RetryGame)
        .Action("ContinueToLobby", &ScoreBoardRanking::ContinueToLobby)
        .Action("EndRequests", &ScoreBoardRanking::EndRequests)
        .Action("activateConnectionMessage", &ScoreBoardRanking::activateConnectionMessage);
}

Ref<ScoreBoardRanking> ScoreBoardRanking::GetInstance() {
    return Scenes::Find<ScoreBoardRanking>();
}

void ScoreBoardRanking::OnCreate() {
    // May find no client yet; PushPlayerStats then asks again.
    highScoreClient_ = HighScoreClient::Instance();
    if (noConnectionObject) noConnectionObject->SetActive(false);
}

// Null before the first successful push, once the client has gone, or when it has no such list, so
// callers have to test the result. Fetch it again after a co_await rather than hold the pointer
// across one.
const HighScoreList* ScoreBoardRanking::CurrentList() const {
    // Looked up afresh, since the lists go with their client.
    if (!hasList_ || !highScoreClient_) return nullptr;
    return highScoreClient_->HighScores(CurrentGame, CurrentDifficulty, mode_, local_);
}

void ScoreBoardRanking::PushPlayerStats(const GameStats& stats, bool netErr) {
    PushPlayerStats(stats.gameType, stats.difficulty, netErr);
}

// The shorter forms end here and mean the all-time, global list.
void ScoreBoardRanking::PushPlayerStats(GameType game, GameDifficulty difficulty, bool netErr) {
    PushPlayerStats(game, difficulty, ScoreboardMode::AllTime, ScoreboardLocal::Global, netErr);
}

void ScoreBoardRanking::PushPlayerStats(GameType game, GameDifficulty difficulty, ScoreboardMode mode,
                                        ScoreboardLocal local, bool netErr) {
    // Set ahead of the early return, so RetryGame knows its game even when there is no client.
    CurrentGame = game;
    CurrentDifficulty = difficulty;
    if (!highScoreClient_) highScoreClient_ = HighScoreClient::Instance();
    if (!highScoreClient_ || !highScoreClient_->HighScores(game, difficulty, mode, local)) return;
    updating_ = true;
    mode_ = mode;
    local_ = local;
    hasList_ = true;
    // An earlier collection still waiting for its list would otherwise go on beside the new one,
    // and both would write the board.
    collecting_.Stop();
    collecting_ = Start(CollectHighScores(netErr));
}

// A list that is not valid yet is handled first. With netErr the board shows dashes, and
// alreadyPushed keeps the jingle from being asked for again when the list comes. Without it the
// list is shown as it stands and the connection sign is set to follow.
Routine ScoreBoardRanking::CollectHighScores(bool netErr) {
    bool alreadyPushed = false;
    if (const HighScoreList* list = CurrentList(); list && !list->valid) {
        PushInfo(netErr, false);
        alreadyPushed = netErr;
    }
    for (;;) {
        const HighScoreList* list = CurrentList();
        if (!list) {
            updating_ = false;
            co_return;
        }
        if (list->valid) {
            // The texts are written before updating_ falls, so whoever waits for that finds the
            // board filled.
            PushInfo(true, alreadyPushed);
            updating_ = false;
            co_return;
        }
        // Offline, the trophies show dashes and let the scene go on; the list may still come.
        if (netErr && highScoreClient_->NetworkFailure()) updating_ = false;
        co_await NextFrame();
    }
}

// There are two outcomes. Connected with a list that is not valid gives the title, dashes and the
// jingle for a player not on the board. In the other cases the list's content is shown, even if it
// is not valid, and connected then decides about the sign alone.
void ScoreBoardRanking::PushInfo(bool connected, bool alreadyPushed) {
    const HighScoreList* list = CurrentList();
    if (!list) return;
    ShowConnection(connected);
    // Stopped before any text is written, or the last board's scores and times would be put over
    // the new columns.
    pong_.Stop();
    SetAll(GameName, ScoreBoardTexts::Title(CurrentGame, CurrentDifficulty));

    if (connected && !list->valid) {
        for (const auto* column : {&Ranks, &Names, &Scores, &TimeStamps, &HighLight.HighLightRank,
                                   &HighLight.HighLightName, &HighLight.HighLightScore, &HighLight.HighLightTimeStamp})
            SetAll(*column, kPending);
        if (!alreadyPushed) PlayJingle(false);
        return;
    }

    DressPodium(*list);
    if (CurveText) {
        // Kept as its name too, for a curved text that has yet to start and lays out its name then.
        CurveText->DisplayName = list->topTen[0].player;
        CurveText->SetText(CurveText->DisplayName);
    }
    // Without a profile client a default id stands for the player.
    const auto profile = ProfileClient::Instance();
    const ScoreBoardTexts texts = ScoreBoardTexts::Build({.list = *list,
                                                          .game = CurrentGame,
                                                          .player = profile ? profile->Profile() : DatabaseObjectId(),
                                                          .daily = mode_ == ScoreboardMode::Daily,
                                                          .maxPlayerCharacters = MaxPlayerCharacter,
                                                          .now = WebUtilities::UnixEpochMilliseconds(),
                                                          .utcOffset = Clock::Current().Local().utcOffset});
    if (!alreadyPushed) PlayJingle(texts.playerInTopTen);
    SetAll(Ranks, texts.main.place);
    SetAll(Names, texts.main.name);
    SetAll(Scores, texts.main.score);
    SetAll(TimeStamps, texts.main.date);
    SetAll(HighLight.HighLightRank, texts.highlight.place);
    SetAll(HighLight.HighLightName, texts.highlight.name);
    SetAll(HighLight.HighLightScore, texts.highlight.score);
    SetAll(HighLight.HighLightTimeStamp, texts.highlight.date);
    // This game alone has its score column take turns with the times.
    if (CurrentGame == GameType::Zoveze) {
        // The order is fixed by PongScoreAndTime: slots 0 and 1 hold the scores of the main
        // columns and the highlight, 2 and 3 their times.
        scoreDisplayArray_ = {texts.main.score, texts.highlight.score, texts.main.time, texts.highlight.time};
        pong_ = Start(PongScoreAndTime());
    }
}

void ScoreBoardRanking::ShowConnection(bool connected) {
    if (!noConnectionObject) return;
    if (!connected) {
        if (doConnectionMessage_) return;
        doConnectionMessage_ = true;
        CallAfter(kConnectionMessageDelay, [this] { activateConnectionMessage(); });
        return;
    }
    noConnectionObject->SetActive(false);
    doConnectionMessage_ = false;
    CancelCalls();
}

void ScoreBoardRanking::activateConnectionMessage() {
    if (noConnectionObject) noConnectionObject->SetActive(true);
}

// All the figures wear the look of the list's top player. Each is reset first, so nothing of the
// previous look is left under the new one.
void ScoreBoardRanking::DressPodium(const HighScoreList& list) {
    const auto customizer = CharacterCustomizer::Instance();
    if (!customizer) return;
    for (const Ref<Node>& character : CustomCharacterRoots) {
        if (!character) continue;
        customizer->ResetCharacter(character);
        // A copy for each figure, as the list is const and belongs to the client.
        CustomizationSet look = list.topPlayer;
        customizer->RequestCustomization(look, character);
    }
}

// The first jingle uses PlaySounds up, so later pushes stay silent until the flag is set again. It
// is cleared even when there is no sound manager.
void ScoreBoardRanking::PlayJingle(bool onBoard) {
    if (!PlaySounds) return;
    PlaySounds = false;
    if (const auto sounds = SoundPoolManager::GetInstance())
        sounds->PlaySoundPushed(onBoard ? "TrophyMusic_Onboard" : "TrophyMusic_NoDisplayed");
}

// Several labels may show the same text; empty places in the list are skipped.
void ScoreBoardRanking::SetAll(const std::vector<Ref<Label>>& labels, const std::string& text) {
    for (const Ref<Label>& label : labels) {
        if (label) label->Text = text;
    }
}

// Runs until PushInfo stops it. The wait comes first, because PushInfo has just written the scores
// and they are to stand for a period.
Routine ScoreBoardRanking::PongScoreAndTime() {
    for (bool displayTime = true;; displayTime = !displayTime) {
        co_await Seconds(switchTimeSeconds);
        SetAll(Scores, scoreDisplayArray_[displayTime ? 0 : 2]);
        SetAll(HighLight.HighLightScore, scoreDisplayArray_[displayTime ? 1 : 3]);
    }
}

void ScoreBoardRanking::EndRequests() {
    if (highScoreClient_) highScoreClient_->Cancel();
}

// Requests are ended before the scene is left. A game without a case goes to the lobby, and
// without a sceneFade set on this board the scene is not left.
void ScoreBoardRanking::RetryGame() {
    EndRequests();
    const char* scene = "lobby";
    switch (CurrentGame) {
        case GameType::Zoveze: scene = "Zoveze"; break;
        case GameType::DudezevAvez: scene = "DodizazirOder"; break;
        case GameType::ZoviDuve: scene = "ZoviDuve"; break;
        case GameType::BasketBall: scene = "BasketBall"; break;
        case GameType::RezureReze: scene = "RezureReze"; break;
        case GameType::DezodEdod: scene = "DezodEdod"; break;
        default: break;
    }
    if (sceneFade) Leave(scene);
}

// Unlike RetryGame this needs no sceneFade of its own, since Leave finds another way.
void ScoreBoardRanking::ContinueToLobby() {
    EndRequests();
    Leave(LobbySceneName);
}

// Gives false, with a warning and the locked-button sound, when the scene is not known; the player
// then stays at the board.
bool ScoreBoardRanking::Leave(const std::string& scene) {
    // A way out to a scene that is not there would leave the player under the cover for good.
    if (!Scenes::Lookup(scene)) {
        DebugLogWarning("There is no scene \"" + scene + "\" to go to");
        if (const auto sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed("ButtonLocked");
        return false;
    }
    // The board's own fader comes first, then the shared one; with neither, the scene is loaded
    // without a fade.
    if (const auto fader = sceneFade ? sceneFade : SceneFade::GetInstance()) {
        fader->StartFadeIn(scene);
    } else {
        Scenes::Load(scene);
    }
    return true;
}

// The home park comes before the park the player is at; the name is empty when neither is known.
std::string ScoreBoardRanking::LocalHoplarkName() const {
    // Asked afresh each time, since a new player picks a home park while the board already stands.
    std::string name = PlayerParks::HomePark();
    return name.empty() ? PlayerParks::CurrentPark() : name;
}

std::string ScoreBoardRanking::GetMinutesTime(int64_t milliseconds) {
    return ScoreBoardTexts::MinutesTime(milliseconds);
}

std::string ScoreBoardRanking::GetDTCTime(uint64_t milliseconds, bool compare) {
    // The offset is the one in force at the given moment, not now: where clocks change, a July
    // stamp read in January is still shown in July's local time.
    const int utcOffset = Clock::Current().ToLocal(static_cast<int64_t>(milliseconds)).utcOffset;
    return ScoreBoardTexts::DateText(milliseconds, compare, WebUtilities::UnixEpochMilliseconds(), utcOffset);
}

}  // namespace hoplark
