/*
 * Turns through the boards of one game at one difficulty, both taken from the score board in
 * Start. ChangeRanking shows a board, waits until its time is up or forceChange_ is set, and calls
 * CheckType, which steps the scope or time span and starts the next ChangeRanking. `changing` bars
 * the change button from the start of a change until SlideEnded reports that the figure is in
 * place.
 */
#include "progression/scores/TrophyRankingGame.h"

#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "progression/scores/HighScoreClient.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {

void TrophyRankingGame::Describe(Schema<TrophyRankingGame>& type) {
    type.Base<KioskRanking>()
        .Field("eventEnabled", &TrophyRankingGame::eventEnabled)
        .Field("changeOrientationButton", &TrophyRankingGame::changeOrientationButton)
        .Action("ChangeOrientation", &TrophyRankingGame::ChangeOrientation)
        .Action("ChangeCurrentMode", &TrophyRankingGame::ChangeCurrentMode);
}

Routine TrophyRankingGame::Start() {
    Screen::Wishes().neverSleep = true;
    if (orientationTitle) {
        if (const Ref<Node> text = orientationTitle->Owner().FindNamed("Text", Include::Inactive);
            text && &*text != &orientationTitle->Owner())
            orientationTitleDuplicate_ = text->Get<Label>();
    }
    // Comes after the search above, so that the duplicate title is emptied too.
    ClearAllText();
    if (MoveObject) {
        defaultPosition = MoveObject->LocalPosition();
        MoveObject->SetLocalPosition(offPosition);
    }
    if (scoreBoard) scoreBoard->PlaySounds = false;

    co_await Until([] { return static_cast<bool>(HighScoreClient::Instance()); });
    // Runs before the first scope is chosen below.
    CheckHomeBase();
    // The game just played, as the trophies were given it; Zoveze Easy when none was.
    co_await Until([this] { return !scoreBoard || scoreBoard->IsDone(); });
    if (scoreBoard) {
        currentGame = scoreBoard->CurrentGame;
        currentDifficulty = scoreBoard->CurrentDifficulty;
    }
    sceneFade_ = SceneFade::GetInstance();
    soundManager_ = SoundPoolManager::GetInstance();
    currentMode = ScoreboardMode::Daily;
    currentLocal = localBoardDisabled ? ScoreboardLocal::Global : ScoreboardLocal::Local;
    Component::Start(ChangeRanking(true));
}

void TrophyRankingGame::ClearAllText() {
    KioskRanking::ClearAllText();
    if (orientationTitle) orientationTitle->Text.clear();
    if (orientationTitleDuplicate_) orientationTitleDuplicate_->Text.clear();
    // Puts up the whole curtain in one go, lineAmount_ lines of full width. The flag set next lets
    // the first ChangeRanking skip StartOverlay, once.
    ShowOverlay(std::vector<std::pair<int, int>>(lineAmount_, {0, lineCharacters_}));
    fistTimeOverlay_ = true;
}

void TrophyRankingGame::ChangeOrientation() {
    // A press during a change is dropped rather than kept, as it would cut short the board that is
    // just coming up.
    if (!changing) forceChange_ = true;
}

void TrophyRankingGame::ChangeCurrentMode() {
    StepTimeMode();
}

void TrophyRankingGame::StepTimeMode() {
    const ScoreboardMode top = eventEnabled ? ScoreboardMode::Event : ScoreboardMode::Daily;
    const int mode = static_cast<int>(currentMode) - 1;
    currentMode = mode < 0 ? top : static_cast<ScoreboardMode>(mode);
}

// Here the scope turns fastest, and the time span steps when the scope passes 0 and returns to its
// top, the reverse of the order in TrophyRanking. With a top of 1 the scopes run 1, 0, 1, and the
// second 1 comes with the next span. When local boards are disabled only Global is left, so each
// call steps the span.
void TrophyRankingGame::switchOrientation() {
    const int next = static_cast<int>(currentLocal) - 1;
    if (localBoardDisabled) {
        currentLocal = ScoreboardLocal::Global;
        StepTimeMode();
    } else if (next < 0) {
        currentLocal = versusEnabled ? ScoreboardLocal::HomebaseVersus : ScoreboardLocal::Local;
        StepTimeMode();
    } else {
        currentLocal = static_cast<ScoreboardLocal>(next);
    }
}

void TrophyRankingGame::CheckType() {
    if (seeCharacter) StartSlide(true);
    switchOrientation();
    Component::Start(ChangeRanking(true));
}

Routine TrophyRankingGame::ChangeRanking(bool isVisible) {
    changing = true;
    if (changeOrientationButton) changeOrientationButton->SetActive(false);
    if (fistTimeOverlay_) {
        fistTimeOverlay_ = false;
    } else {
        co_await StartOverlay();
    }
    ChangeVisualSubtitle();
    ShowScopeMark();
    if (isVisible) co_await ShowCurrentBoard();
    co_await StopOverlay();
    StartSlide(false);
    // The time is taken after the curtain has opened, so that a slow load does not shorten the
    // board's time on show.
    const float shownAt = Time::Now();
    co_await Until([this, shownAt] { return forceChange_ || Time::Now() - shownAt >= ChangeBoardSpeed; });
    CheckType();
    // One press brings one board: if the flag stayed set, the next wait would end at once.
    forceChange_ = false;
}

void TrophyRankingGame::SlideEnded(bool away) {
    KioskRanking::SlideEnded(away);
    // A slide away is followed by another board, so only the slide into place frees the button.
    if (away) return;
    changing = false;
    if (changeOrientationButton) changeOrientationButton->SetActive(true);
}

}  // namespace hoplark
