/*
 * Runs an unattended ranking screen in an endless chain. Start waits for the score client and the
 * park, restores the stored place in the cycle and calls CheckType, which moves one step along
 * DisplayFlow and starts either a board change or a film. Both of those routines call CheckType
 * again near their end, which keeps the chain going. OnFrame runs beside it and watches the return
 * button.
 */
#include "progression/scores/TrophyRanking.h"

#include <fmt/format.h>

#include "backend/screens/NetworkChecker.h"
#include "core/audio/SoundPoolManager.h"
#include "core/kiosk/FranchiseController.h"
#include "core/scenes/SceneFade.h"
#include "core/ui/controls/ButtonPress.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "platform/StoredSettings.h"
#include "progression/scores/HighScoreClient.h"
#include "progression/scores/ParkFilms.h"
#include "progression/scores/PlayerParks.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

// Past this index SwitchRanking goes back to the first game and on to the next difficulty.
constexpr int kLastGame = 4;  ///< of the rotation's order

bool AnyParkLocator() {
    return !World::Current().Live<PlayerParks>().empty();
}

bool FilmPlaying() {
    const ParkFilms* films = ParkFilms::Find();
    return films && films->FilmPlaying();
}

}  // namespace

void TrophyRanking::Describe(Schema<TrophyRanking>& type) {
    type.Base<KioskRanking>()
        .Field("currentDType", &TrophyRanking::currentDType)
        .Field("videoFadeTime", &TrophyRanking::videoFadeTime)
        .Field("eventTimeEnabled", &TrophyRanking::eventTimeEnabled)
        .Field("nameOfHoplark", &TrophyRanking::nameOfHoplark)
        .Field("timeModeNameObject", &TrophyRanking::timeModeNameObject)
        .Field("hideNetworkIcon", &TrophyRanking::hideNetworkIcon)
        .Field("reversedSwitch", &TrophyRanking::reversedSwitch)
        .Field("ReturnButton", &TrophyRanking::ReturnButton)
        .Field("HoldTime", &TrophyRanking::HoldTime)
        .Field("holdFill", &TrophyRanking::holdFill);
}

Routine TrophyRanking::Start() {
    Screen::Wishes().neverSleep = true;
    if (const auto network = NetworkChecker::Instance()) network->HideNetworkChecker(hideNetworkIcon);
    ClearAllText();
    if (MoveObject) {
        // The resting place has to be read before the object is moved away, or offPosition would
        // be kept as the place to return to.
        defaultPosition = MoveObject->LocalPosition();
        MoveObject->SetLocalPosition(offPosition);
    }
    if (timeModeNameObject) {
        // A match that is the label's own node is passed over, so the duplicate is never the label
        // itself.
        if (const Ref<Node> text = timeModeNameObject->Owner().FindNamed("Text", Include::Inactive);
            text && &*text != &timeModeNameObject->Owner())
            timeModeNameObjectDuplicate_ = text->Get<Label>();
    }
    soundManager_ = SoundPoolManager::GetInstance();
    Push("TrophyMusic_Onboard");
    if (scoreBoard) scoreBoard->PlaySounds = false;

    co_await Until([] { return static_cast<bool>(HighScoreClient::Instance()); });
    // Without a PlayerParks in the world no park name could ever arrive, so the routine ends here
    // instead of waiting for good, and the chain of steps never begins.
    if (!AnyParkLocator()) {
        DebugLogWarning("No park locator: the board stays as it is");
        co_return;
    }
    co_await Until([] { return !PlayerParks::CurrentPark().empty(); });
    currentHoplark = PlayerParks::CurrentPark();
    if (nameOfHoplark) nameOfHoplark->Text = currentHoplark;
    CheckHomeBase();
    sceneFade_ = SceneFade::GetInstance();
    soundManager_ = SoundPoolManager::GetInstance();
    // This must come before CheckType, which counts on from the restored step: a stored 3 makes
    // step 4 of the flow the first one shown.
    SetGetCurrentState(true);
    CheckType();
}

void TrophyRanking::SetGetCurrentState(bool get) {
    StoredSettings& stored = StoredSettings::Current();
    using Controller = FranchiseController;
    if (get) {
        atGame = stored.GetInt(Controller::kGameSetting);
        atDifficulty = stored.GetInt(Controller::kDifficultySetting);
        currentLocal = static_cast<ScoreboardLocal>(stored.GetInt(Controller::kLocalSetting));
        currentMode = static_cast<ScoreboardMode>(stored.GetInt(Controller::kTimeModeSetting));
        currentDType = stored.GetInt(Controller::kDisplayTypeSetting);
        DebugLog(fmt::format("Stored scope: {}", static_cast<int>(currentLocal)));
        return;
    }
    stored.SetInt(Controller::kGameSetting, atGame);
    stored.SetInt(Controller::kDifficultySetting, atDifficulty);
    stored.SetInt(Controller::kLocalSetting, static_cast<int>(currentLocal));
    stored.SetInt(Controller::kTimeModeSetting, static_cast<int>(currentMode));
    stored.SetInt(Controller::kDisplayTypeSetting, currentDType);
}

void TrophyRanking::ClearAllText() {
    KioskRanking::ClearAllText();
    // The label stays off until ChangeRanking switches it on together with its text.
    if (timeModeNameObject) timeModeNameObject->Owner().SetActive(false);
}

void TrophyRanking::CheckType() {
    if (seeCharacter) StartSlide(true);
    currentDType += 1;
    // In the flow of 15 steps, 14 + 1 wraps to 0. The check also catches a stored step that lies
    // outside the flow.
    if (currentDType < 0 || currentDType >= static_cast<int>(DisplayFlow.size())) currentDType = 0;
    switch (DisplayFlow[currentDType]) {
        case eDType::LeaderBoard: SwitchRanking(); break;
        // The qualified name is needed because this class's own Start hides the one that launches
        // a routine.
        case eDType::FranchiseAd: Component::Start(PlayMovie(1)); break;
        case eDType::MerrowAd: Component::Start(PlayMovie(2)); break;
        case eDType::Birthday:
            DebugLog("User is no franchise, displaying merrow and not birthday");
            Component::Start(PlayMovie(2));
            break;
    }
}

// Moves the time span one on and notes in resetTimeModeSwitch the value at which a round begins.
// Counting down with a top of 1 gives 1, 0, 1, and SwitchRanking takes the return to 1 as the sign
// to turn the scope.
void TrophyRanking::switchTimeMode() {
    const int top = static_cast<int>(eventTimeEnabled ? ScoreboardMode::Event : ScoreboardMode::Daily);
    resetTimeModeSwitch = reversedSwitch ? top : 0;
    int mode = static_cast<int>(currentMode);
    if (reversedSwitch) {
        mode -= 1;
        // The upper check matters when a stored span is no longer on offer: with a top of 1, a
        // stored 3 counts down to 2 and is then set to 1.
        if (mode < 0 || mode > top) {
            mode = top;
            DebugLog(fmt::format("Set Time Mode to: {}", mode));
        }
    } else if (++mode > top) {
        mode = 0;
    }
    currentMode = static_cast<ScoreboardMode>(mode);
}

void TrophyRanking::switchOrientation() {
    const int top = static_cast<int>(versusEnabled ? ScoreboardLocal::HomebaseVersus : ScoreboardLocal::Local);
    resetOrientationSwitch = reversedSwitch ? top : 0;
    int scope = static_cast<int>(currentLocal);
    if (reversedSwitch) {
        scope -= 1;
        if (scope < 0 || scope > top) {
            scope = top;
            DebugLog(fmt::format("Set Local orientation to: {}", scope));
        }
    } else if (++scope > top) {
        scope = 0;
    }
    currentLocal = static_cast<ScoreboardLocal>(scope);
}

// Works like a counter with several wheels: the span turns each time, the scope when the span
// begins a new round, and the game when both do. Counting down with tops of 1, the scope and span
// pairs run 1/1, 1/0, 0/1, 0/0, and the next 1/1 belongs to the next game, so each game gets four
// boards.
void TrophyRanking::SwitchRanking() {
    switchTimeMode();
    if (static_cast<int>(currentMode) == resetTimeModeSwitch) switchOrientation();
    // switchOrientation writes resetOrientationSwitch, and whenever the span matches here that
    // call has just been made, so the value compared is up to date.
    if (static_cast<int>(currentLocal) == resetOrientationSwitch &&
        static_cast<int>(currentMode) == resetTimeModeSwitch) {
        atGame += 1;
        DebugLog("Changing Game");
    }
    if (atGame > kLastGame) {
        atGame = 0;
        atDifficulty = (atDifficulty + 1) % kGameDifficulties;
        currentDifficulty = static_cast<GameDifficulty>(atDifficulty);
        currentGame = GameType::Zoveze;
    } else if (atGame >= 0) {
        // A negative stored index leaves currentGame as it was, rather than reading in front of
        // the array.
        currentGame = kGameOrder[atGame];
    }
    Component::Start(ChangeRanking(true));
}

std::string TrophyRanking::TimeModeName() const {
    switch (currentMode) {
        case ScoreboardMode::AllTime: return "All-Time Ranking";
        case ScoreboardMode::Daily: return "Daily Ranking";
        case ScoreboardMode::Event: return "Event Ranking";
        default: return {};
    }
}

// The texts are exchanged between StartOverlay and StopOverlay, so the change happens behind the
// curtain. `changing` covers just that part and is dropped before the time on show begins. The
// CheckType at the end starts the next step as a routine of its own, and this one then finishes.
Routine TrophyRanking::ChangeRanking(bool isVisible) {
    changing = true;
    co_await StartOverlay();
    ShowScopeMark();
    if (timeModeNameObject) {
        timeModeNameObject->Owner().SetActive(true);
        timeModeNameObject->Text = TimeModeName();
    }
    if (timeModeNameObjectDuplicate_) timeModeNameObjectDuplicate_->Text = TimeModeName();
    if (isVisible) co_await ShowCurrentBoard();
    co_await StopOverlay();
    StartSlide(false);
    changing = false;
    co_await Seconds(ChangeBoardSpeed);
    CheckType();
}

// Kind 1 tries the Dynamic list first, the others the Static one, and each falls back on the other
// list. If no film is playing after that, the wait below passes at once and the flow goes on to
// its next step.
Routine TrophyRanking::PlayMovie(int kind) {
    if (sceneFade_) {
        sceneFade_->Duration = videoFadeTime;
        // The fade leaves the audio listener alone here, as the sound pool is faded separately
        // below. The setting is put back when the reveal is done.
        sceneFade_->triggerAudioType = SceneFade::eAudioType::none;
        sceneFade_->StartFadeIn("");
    }
    if (soundManager_) soundManager_->FadeVolumeSoundPool(true, videoFadeTime);
    // The extra frame lets the cover close fully before the film starts.
    co_await Seconds(videoFadeTime + Time::Delta());

    using enum ParkFilms::List;
    ParkFilms* films = ParkFilms::Find();
    const bool parkFirst = kind == 1;
    if (!(films && films->PlayNextFilm(parkFirst ? Dynamic : Static))) {
        DebugLogWarning(parkFirst ? "There isn't a Franchisee playlist, picking the Merrow playlist instead."
                                  : "There isn't a Merrow playlist, picking one from the franchisees.");
        if (films) films->PlayNextFilm(parkFirst ? Static : Dynamic);
    }
    // While the cover hides it, the figure is put away without a slide. A slide still running
    // would move it again, and a seeCharacter left true would make CheckType slide out a figure
    // that is already gone.
    moveCoutine.Stop();
    if (MoveObject) MoveObject->SetLocalPosition(offPosition);
    seeCharacter = false;
    co_await Until([] { return !FilmPlaying(); });

    if (soundManager_) soundManager_->FadeVolumeSoundPool(false, videoFadeTime);
    if (sceneFade_) {
        sceneFade_->Duration = videoFadeTime;
        sceneFade_->StartFadeOut();
    }
    // The next step starts while the cover is still opening. What remains of this routine only
    // waits for the reveal, to restore the fade's audio type.
    CheckType();
    co_await Until([this] { return !sceneFade_ || sceneFade_->isDone(); });
    if (sceneFade_) sceneFade_->triggerAudioType = SceneFade::eAudioType::audioListener;
}

void TrophyRanking::OnFrame() {
    const bool held = ReturnButton && ReturnButton->ButtonHold;
    // Letting go resets the time, so short presses do not add up. With a HoldTime of 2, half a
    // second fills a quarter of the image.
    _time = held ? _time + Time::Delta() : 0;
    if (holdFill) holdFill->FillAmount = HoldTime > 0 ? std::min(1.0f, _time / HoldTime) : 0;
    // `leaving_` lets the fade to the other scene start once, however long the button stays down.
    // A HoldTime of 0 or less never leaves.
    if (leaving_ || !held || _time < HoldTime || HoldTime <= 0) return;
    leaving_ = true;
    // Start fetches the fade only after its waits, so a button held during them has to look it up
    // here.
    if (!sceneFade_) sceneFade_ = SceneFade::GetInstance();
    if (sceneFade_) {
        sceneFade_->triggerAudioType = SceneFade::eAudioType::audioListener;
        sceneFade_->StartFadeIn(kReturnScene);
    }
}

}  // namespace hoplark
