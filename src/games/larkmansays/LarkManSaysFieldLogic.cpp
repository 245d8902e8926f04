/*
 * Runs the memory game as two coroutines. StartUp waits until a difficulty has been applied and
 * the intro is over, narrows the fields to those in play and hands over to Rounds, which shows the
 * growing sequence and then waits on the player. The two sides meet in currentSteps and gameOver:
 * SetStep, called from a pounded field, takes steps off the one or sets the other, and Rounds goes
 * on when the list is empty or the game is over. Indices in stepsHistory refer to the fields left
 * by SetActiveFields, so that runs before the first round.
 */
#include "games/larkmansays/LarkManSaysFieldLogic.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "core/ui/layout/LayoutHelpers.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "games/larkmansays/LarkManSaysField.h"
#include "games/larkmansays/LarkManSaysGameLogic.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "LarkManSays";
constexpr const char* kTheme = "DodizazirOderTheme";
constexpr float kPauseBetween = 1;     ///< seconds after the show and after the player's turn
constexpr float kSquareShare = 0.85f;  ///< of its cell's width that a shrunk square takes, leaving a gap

// One per World, through its services. The unnamed namespace makes it a different type from the
// Shared of LarkManSaysGameLogic.cpp, so each holds its own instance.
struct Shared {
    Ref<LarkManSaysFieldLogic> instance;
};

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

Ref<Node> ParentOf(const Ref<Node>& node) {
    return node ? node->Parent() : Ref<Node>();
}

/// A copy of a template beside it, where it stands and as large, and shown.
Ref<Node> CopyBeside(const Ref<Node>& original) {
    const Ref<Node> copy = original->Copy(original->Parent());
    copy->SetActive(true);
    return copy;
}

}  // namespace

void LarkManSaysFieldLogic::Describe(Schema<LarkManSaysFieldLogic>& type) {
    using Logic = LarkManSaysFieldLogic;
    type.Base<DebugBehaviour>()
        .Field("fields", &Logic::fields)
        .Field("activatedColors", &Logic::activatedColors)
        .Field("shuffleFields", &Logic::shuffleFields)
        .Field("startSwitchTime", &Logic::startSwitchTime)
        .Field("decreaseTimePercentage", &Logic::decreaseTimePercentage)
        .Field("lowestSwitchTime", &Logic::lowestSwitchTime)
        .Field("lives", &Logic::lives)
        .Field("LiveCloneObject", &Logic::LiveCloneObject)
        .Field("useColorDisplayBefore", &Logic::useColorDisplayBefore)
        .Field("useColorDisplayWhilePlay", &Logic::useColorDisplayWhilePlay)
        .Field("useColorDisplay", &Logic::useColorDisplay)
        .Field("cloneObject", &Logic::cloneObject)
        .Field("gridResizeObject", &Logic::gridResizeObject)
        .Field("currentRoundText", &Logic::currentRoundText)
        .Field("buttonStyle", &Logic::buttonStyle)
        .Field("buttonSound", &Logic::buttonSound)
        .Field("bSize", &Logic::bSize)
        .Field("promptText", &Logic::promptText)
        .Field("promptAnimation", &Logic::promptAnimation)
        .Field("watchPrompt", &Logic::watchPrompt)
        .Field("turnPrompt", &Logic::turnPrompt)
        .Field("wrongPrompt", &Logic::wrongPrompt)
        .Field("turnHint", &Logic::turnHint)
        .Field("rightSound", &Logic::rightSound)
        .Field("wrongSound", &Logic::wrongSound)
        .Action("Restart", &Logic::Restart);
}

Ref<LarkManSaysFieldLogic> LarkManSaysFieldLogic::GetInstance() {
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<LarkManSaysFieldLogic>();
    return shared.instance;
}

Ref<LarkManSaysGameLogic> LarkManSaysFieldLogic::Game() {
    if (!game_) game_ = LarkManSaysGameLogic::GetInstance();
    return game_;
}

void LarkManSaysFieldLogic::OnStart() {
    Start(StartUp());
}

Routine LarkManSaysFieldLogic::StartUp() {
    if (currentRoundText) currentRoundText->Owner().SetActive(false);
    Show(ParentOf(cloneObject), false);
    Show(ParentOf(LiveCloneObject), false);
    Show(LiveCloneObject, false);
    Show(turnHint, false);
    // The court shows its colours while the difficulty is chosen; the fields out of play go once it is.
    for (const cFieldInfo& info : fields) {
        if (info.fieldObject) info.fieldObject->SetColor(info.startColor, info.materialMatchColor);
    }

    // LarkManSaysGameLogic::OnStart sets this after it has written the lives, the display flags
    // and isActivated, all of which are read below.
    co_await Until([this] { return makeSelection; });
    co_await Until([this] {
        const Ref<LarkManSaysGameLogic> game = Game();
        return game && game->GameState != GameState::None && game->GameState != GameState::Intro &&
               game->GameState != GameState::IntroUpdate;
    });

    // Either way of showing squares needs the row. With neither, as on Hard, the flag keeps the
    // value it already had.
    if (useColorDisplayBefore || useColorDisplayWhilePlay) useColorDisplay = true;
    if (useColorDisplay) Show(ParentOf(cloneObject), true);
    if (currentRoundText) currentRoundText->Owner().SetActive(true);
    Show(ParentOf(LiveCloneObject), true);
    // The lives are those of the difficulty only from here on, so the icons are made now and not
    // at the top of the routine.
    LiveVisual();
    Show(cloneObject, false);
    if (!useColorDisplay) Show(ParentOf(cloneObject), false);

    // Fields out of play are dropped before the shuffle, so that only objects still on the court
    // are dealt out.
    SetActiveFields();
    if (shuffleFields) {
        ShuffleFields();
        shuffleFields = false;
    }
    internalSwitchTime = startSwitchTime;
    gameLogic = Start(Rounds());
}

Routine LarkManSaysFieldLogic::Rounds() {
    for (;;) {
        co_await Until([this] { return Game() && Game()->GameState == GameState::Play; });
        ++round;
        if (currentRoundText) currentRoundText->Text = fmt::format("Round: {}", round);
        if (fields.empty()) {
            // Nothing could ever be shown or pounded, and the round would wait for ever.
            DebugLogError("The memory game has no field in play: it ends at once");
            gameOver = true;
            EndGame();
            co_return;
        }
        // A field can come up several times, even twice running. The step goes in before
        // AddColorDisplayElement, which takes the row's length from stepsHistory.
        stepsHistory.push_back(Dice().Range(0, static_cast<int>(fields.size())));
        if (useColorDisplay) {
            Show(ParentOf(cloneObject), true);
            AddColorDisplayElement(stepsHistory.back());
            // The new square is switched on as it is copied, so the whole row is hidden again
            // before the show.
            ShowSquares(0);
        }
        currentSteps = stepsHistory;

        Prompt(watchPrompt);
        for (size_t i = 0; i < stepsHistory.size(); ++i) {
            if (const Ref<LarkManSaysField> field = fields[static_cast<size_t>(stepsHistory[i])].fieldObject) {
                field->ActivateField();
            }
            if (useColorDisplay && useColorDisplayBefore) ShowSquares(static_cast<int>(i) + 1);
            co_await PlaySeconds(internalSwitchTime);
        }
        // With the default times the steps last 1, 0.95, 0.9025 seconds and so on; round 19 would
        // come to about 0.397 and is held at 0.4.
        internalSwitchTime = std::max(lowestSwitchTime, internalSwitchTime * decreaseTimePercentage / 100);
        if (useColorDisplay) {
            // The row stays up but emptied when SetStep is to uncover it square by square;
            // otherwise, as on Medium, it goes altogether and the player works from memory.
            if (useColorDisplayWhilePlay) {
                ShowSquares(0);
            } else {
                Show(ParentOf(cloneObject), false);
            }
        }
        co_await PlaySeconds(kPauseBetween);

        PlayersTurn(true);
        Prompt(turnPrompt);
        // A wrong field leaves currentSteps as it is, so the turn lasts until the sequence is
        // finished or the lives run out.
        co_await Until([this] { return currentSteps.empty() || gameOver; });
        PlayersTurn(false);
        if (gameOver) {
            EndGame();
            co_return;
        }
        co_await PlaySeconds(kPauseBetween);
    }
}

void LarkManSaysFieldLogic::EndGame() {
    const Ref<LarkManSaysGameLogic> game = Game();
    if (!game) return;
    if (auto* controller = dynamic_cast<PlayerController*>(game->Avatar())) controller->GroundPoundActivated = false;
    game->ClearGamePush();
}

Routine LarkManSaysFieldLogic::PlaySeconds(float seconds) {
    // The show holds while the game is paused, so that no step passes behind the pause menu.
    for (float left = seconds; left > 0;) {
        // Time is taken off after each frame, so a wait ends on the first frame at or past its
        // length, and one of zero seconds returns without waiting for a frame.
        co_await NextFrame();
        if (!Game() || !Game()->IsPaused()) left -= Time::Delta();
    }
}

void LarkManSaysFieldLogic::SetStep(eSSFieldColor color) {
    if (currentSteps.empty() || gameOver) return;
    const cFieldInfo& next = fields[static_cast<size_t>(currentSteps.front())];
    if (color == next.startColor) {
        if (useColorDisplay && useColorDisplayWhilePlay) {
            // The squares stand in the order of the sequence: with 5 steps in the history and 3
            // still to pound, the position is 2, the third square.
            const int position = static_cast<int>(stepsHistory.size() - currentSteps.size());
            if (position < static_cast<int>(colorDisplayElements.size())) {
                Show(colorDisplayElements[static_cast<size_t>(position)], true);
            }
        }
        if (next.fieldObject) next.fieldObject->ActivateField();
        PlaySound(rightSound);
        currentSteps.erase(currentSteps.begin());
        return;
    }
    // The due step stays at the front, so the player tries the same one again. With 3 lives, two
    // mistakes bring the prompt and the third sets gameOver, which releases the wait in Rounds.
    --lives;
    LiveVisual();
    PlaySound(wrongSound);
    if (lives <= 0) {
        gameOver = true;
    } else {
        Prompt(wrongPrompt);
    }
}

void LarkManSaysFieldLogic::PlayersTurn(bool enabled) {
    Show(turnHint, enabled);
    const Ref<LarkManSaysGameLogic> game = Game();
    if (!game) return;
    // GroundPoundPush raises its flag only while this is set, so pounds made during the show are
    // not taken as steps.
    game->playerSequence = enabled;
    if (auto* controller = dynamic_cast<PlayerController*>(game->Avatar())) {
        controller->UseJumpAction = enabled;
        controller->HideControls(false);
    }
}

// The list is compacted, so later indices shift: with fields 0, 1 and 3 active, the old 3 becomes
// 2. An index stored before this call would point at the wrong entry.
void LarkManSaysFieldLogic::SetActiveFields() {
    activatedColors.clear();
    std::vector<cFieldInfo> playing;
    for (cFieldInfo& info : fields) {
        if (info.isActivated) {
            activatedColors.push_back(info.startColor);
            if (info.fieldObject) info.fieldObject->SetColor(info.startColor, info.materialMatchColor);
            playing.push_back(info);
        } else if (info.fieldObject) {
            info.fieldObject->RemoveFieldFromPlay();
        }
    }
    fields = std::move(playing);
}

// Each object leaves the list once dealt, so none is given to two colours. SetColor then passes
// the entry's colour to its new object, which keeps the field's own color equal to startColor;
// SetStep depends on that match.
void LarkManSaysFieldLogic::ShuffleFields() {
    std::vector<Ref<LarkManSaysField>> remaining;
    for (const cFieldInfo& info : fields) remaining.push_back(info.fieldObject);
    for (cFieldInfo& info : fields) {
        const auto pick = static_cast<size_t>(Dice().Range(0, static_cast<int>(remaining.size())));
        info.fieldObject = remaining[pick];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
        if (info.fieldObject) info.fieldObject->SetColor(info.startColor, info.materialMatchColor);
    }
}

void LarkManSaysFieldLogic::AddColorDisplayElement(int fieldIndex) {
    if (!cloneObject) return;
    const Ref<Node> square = CopyBeside(cloneObject);
    if (const Ref<Image> image = square->Find<Image>(Include::Inactive)) {
        image->Tint = fields[static_cast<size_t>(fieldIndex)].UIColor;
    }
    colorDisplayElements.push_back(square);
    if (gridResizeObject) {
        gridResizeObject->Xdivine = static_cast<int>(stepsHistory.size());
        gridResizeObject->ResetSize();
    }
    FitSquares();
}

// The side is worked out from the template and never from a copy, so repeated calls do not shrink
// it further. A 60 by 60 template in cells 40 wide gives min(60, 60, 34) = 34; in cells 100 wide
// it stays at 60.
void LarkManSaysFieldLogic::FitSquares() {
    const Ref<GridLayout> grid = gridResizeObject ? gridResizeObject->Owner().Get<GridLayout>() : Ref<GridLayout>();
    const Ref<Image> model = cloneObject ? cloneObject->Find<Image>(Include::Inactive) : Ref<Image>();
    const Ref<UiRect> full = model ? model->Owner().Get<UiRect>() : Ref<UiRect>();
    if (!grid || !full) return;
    const float side = std::min({full->Size.x, full->Size.y, grid->CellSize.x * kSquareShare});
    for (const Ref<Node>& square : colorDisplayElements) {
        const Ref<Image> image = square ? square->Find<Image>(Include::Inactive) : Ref<Image>();
        if (const Ref<UiRect> rect = image ? image->Owner().Get<UiRect>() : Ref<UiRect>()) rect->Size = Vec2(side);
    }
}

void LarkManSaysFieldLogic::ShowSquares(int count) {
    for (size_t i = 0; i < colorDisplayElements.size(); ++i) {
        Show(colorDisplayElements[i], static_cast<int>(i) < count);
    }
}

void LarkManSaysFieldLogic::LiveVisual() {
    if (!LiveCloneObject) return;
    while (static_cast<int>(liveObjects.size()) < lives) liveObjects.push_back(CopyBeside(LiveCloneObject));
    // Lives below zero count as none: without the clamp, an empty list would still be longer than
    // -1 and back() would be called on it.
    while (static_cast<int>(liveObjects.size()) > std::max(lives, 0)) {
        if (liveObjects.back()) liveObjects.back()->Destroy();
        liveObjects.pop_back();
    }
}

void LarkManSaysFieldLogic::ChooseDifficulty(GameDifficulty difficulty) {
    const Ref<LarkManSaysGameLogic> game = Game();
    if (!game || !selection) return;
    // Set before the game logic is enabled, because its OnStart reads it to pick the rules.
    game->tempDifficulty = difficulty;
    game->SetEnabled(true);
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) {
        sounds->PlaySoundPushed(kTheme, SoundPoolManager::kFromLibrary, SoundPoolManager::kFromLibrary, true);
    }
    selection = false;
}

void LarkManSaysFieldLogic::Restart() {
    if (const Ref<SceneFade> fader = SceneFade::GetInstance()) {
        fader->StartFadeIn(kScene);
    } else {
        Scenes::Load(kScene);
    }
}

void LarkManSaysFieldLogic::Prompt(const std::string& text) {
    // An empty prompt leaves the last text standing and plays nothing.
    if (!promptText || text.empty()) return;
    promptText->Text = text;
    if (promptAnimation) promptAnimation->SetTrigger("Show");
}

void LarkManSaysFieldLogic::PlaySound(const std::string& id) {
    if (id.empty()) return;
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(id);
}

}  // namespace hoplark
