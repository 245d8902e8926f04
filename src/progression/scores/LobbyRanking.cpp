/*
 * Runs a score board that changes by timer or by a player's choice. SwitchRanking and the choice
 * handlers set the current game, difficulty, mode or scope and then start ChangeRanking, which
 * draws the curtain, refills the board, dresses the podium and uncovers both. The flag changing is
 * up for that whole run, and the choice handlers return at once while it is. StartShop cancels the
 * timer and StopShop sets it again.
 */
#include "progression/scores/LobbyRanking.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/dressing/ItemEquipper.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "platform/Strings.h"
#include "progression/scores/HighScoreClient.h"
#include "progression/scores/PlayerParks.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

// One glyph over and over, the trade-mark sign, reads as a curtain of letters rather than as a word.
constexpr const char* kCurtainGlyph = "\u2122";
constexpr float kCurtainStep = 0.01f;  ///< seconds
// Seconds between two looks at whether the scene fade is done.
constexpr float kFaderPoll = 0.1f;
// Seconds given to a freshly pushed list before its state is asked for, and to fresh wear before
// its layers are set.
constexpr float kSettle = 0.05f;
constexpr float kEquipWait = 0.25f;

}  // namespace

void LobbyRanking::Describe(Schema<LobbyRanking>& type) {
    type.Base<DebugBehaviour>()
        .Field("letters", &LobbyRanking::letters)
        .Field("rankingPanelAnimation", &LobbyRanking::rankingPanelAnimation)
        .Field("podiumAnimation", &LobbyRanking::podiumAnimation)
        .Field("scoreBoard", &LobbyRanking::scoreBoard)
        .Field("textOverlay", &LobbyRanking::textOverlay)
        .Field("orientationTitle", &LobbyRanking::orientationTitle)
        .Field("orientationPanel", &LobbyRanking::orientationPanel)
        .Action("StartShop", &LobbyRanking::StartShop)
        .Action("StopShop", &LobbyRanking::StopShop)
        .Action("ShowGameRanking", &LobbyRanking::ShowGameRanking)
        .Action("SetDifficulty", &LobbyRanking::SetDifficulty)
        .Action("ChangeOrientation", &LobbyRanking::ChangeOrientation)
        .Action("ChangeTimeMode", &LobbyRanking::ChangeTimeMode)
        .Action("UpdateWearableLayers", &LobbyRanking::UpdateWearableLayers);
}

// The rotation waits for the scene's fade, so the first curtain is not spent behind it. Without a
// SceneFade no rotation is scheduled here, and the board changes when a player chooses or StopShop
// schedules one.
Routine LobbyRanking::Start() {
    sceneFade_ = SceneFade::GetInstance();
    soundManager_ = SoundPoolManager::GetInstance();
    CheckHomeBase();
    if (!sceneFade_) {
        FindTitleDuplicate();
        co_return;
    }
    while (sceneFade_ && !sceneFade_->isDone()) co_await Seconds(kFaderPoll);
    // SwitchRanking counts up before it picks, so -1 makes the first switch land on game 0.
    atGame = -1;
    ScheduleRotation(0);
    FindTitleDuplicate();
}

void LobbyRanking::FindTitleDuplicate() {
    if (!orientationTitle) return;
    // The title's own node is ruled out, so a title that is itself named "Text" is not taken for
    // its own duplicate.
    if (const Ref<Node> text = orientationTitle->Owner().FindNamed("Text", Include::Inactive);
        text && &*text != &orientationTitle->Owner())
        orientationTitleDuplicate_ = text->Get<Label>();
}

// The first switch comes after the given delay and the later ones every kSwitchSeconds: Start
// passes 0 for a board at once, StopShop a whole period so that the player's last choice stands
// for a while.
void LobbyRanking::ScheduleRotation(float first) {
    CallEvery(first, kSwitchSeconds, [this] { SwitchRanking(); });
}

// An empty home park name is what disables the local board. It is read again at each StartShop, so
// a park picked since the scene began brings up the scope buttons.
void LobbyRanking::CheckHomeBase() {
    homeBaseName = PlayerParks::HomePark();
    localBoardDisabled = homeBaseName.empty();
    if (!orientationPanel) return;
    for (const auto& [name, shown] : {std::pair{"Global", !localBoardDisabled}, std::pair{"Local", !localBoardDisabled},
                                      std::pair{"NoBase", localBoardDisabled}}) {
        if (const Ref<Node> part = orientationPanel->FindNamed(name, Include::Inactive)) part->SetActive(shown);
    }
}

void LobbyRanking::StartShop() {
    CheckHomeBase();
    if (rankingPanelAnimation) rankingPanelAnimation->SetBool("Appear", true);
    Push("BlueMenuOut");
    CancelCalls();
}

void LobbyRanking::StopShop() {
    if (rankingPanelAnimation) rankingPanelAnimation->SetBool("Appear", false);
    Push("BlueMenuIn");
    ScheduleRotation(kSwitchSeconds);
}

// Out of view, the game and difficulty stay where they are, so the rotation resumes there when the
// board is seen again. In view, the fifth game (atGame 4) counts up to 5, which is past the end:
// atGame returns to 0, the difficulty moves on by one and wraps at kGameDifficulties.
void LobbyRanking::SwitchRanking() {
    if (!IsVisible()) {
        Component::Start(ChangeRanking(false));
        return;
    }
    atGame += 1;
    if (atGame >= static_cast<int>(kGameOrder.size())) {
        atGame = 0;
        atDifficulty = (atDifficulty + 1) % kGameDifficulties;
        currentDifficulty = static_cast<GameDifficulty>(atDifficulty);
        currentGame = GameType::Zoveze;
    } else {
        currentGame = kGameOrder[std::max(0, atGame)];
    }
    Component::Start(ChangeRanking(true));
}

// The first piece found in the name decides; a name that holds none leaves the game as it was, and
// the board is still shown again. Foam's 5 is one past the last index of kGameOrder, so the next
// switch counts to 6 and begins the next difficulty at Zoveze.
void LobbyRanking::ShowGameRanking(const std::string& game) {
    if (changing) return;
    // The buttons name the games as the lobby's signs do. Foam stands outside the rotation.
    static constexpr std::array<std::tuple<const char*, GameType, int>, 6> kChoices{{
        {"Riot", GameType::DudezevAvez, 3},
        {"Zoveze", GameType::Zoveze, 0},
        {"Basket", GameType::BasketBall, 1},
        {"Flippy", GameType::RezureReze, 2},
        {"Foam", GameType::ZoviDuve, 5},
        {"Fruit", GameType::DezodEdod, 4},
    }};
    for (const auto& [piece, type, at] : kChoices) {
        if (!Strings::Contains(game, piece)) continue;
        currentGame = type;
        atGame = at;
        break;
    }
    Component::Start(ChangeRanking(true));
}

// The index in kNames is cast straight to GameDifficulty, so the names have to keep the enum's
// order. atDifficulty is set along with it, or the rotation would go on from the old difficulty.
void LobbyRanking::SetDifficulty(const std::string& difficulty) {
    if (changing) return;
    static constexpr std::array<const char*, 3> kNames{"Easy", "Medium", "Hard"};
    for (int d = 0; d < static_cast<int>(kNames.size()); ++d) {
        if (!Strings::Contains(difficulty, kNames[d])) continue;
        currentDifficulty = static_cast<GameDifficulty>(d);
        atDifficulty = d;
        break;
    }
    Component::Start(ChangeRanking(true));
}

void LobbyRanking::ChangeOrientation(ScoreboardLocal orientation) {
    if (changing) return;
    // Without a home park, any scope but Global is refused, and the change below shows the present
    // scope again.
    if (orientation == ScoreboardLocal::Global || !localBoardDisabled) currentLocal = orientation;
    Component::Start(ChangeRanking(true));
}

void LobbyRanking::ChangeTimeMode(ScoreboardMode timeMode) {
    if (changing) return;
    // SwitchRanking does not touch the mode or the scope, so this choice outlasts the rotation's
    // steps.
    currentMode = timeMode;
    Component::Start(ChangeRanking(true));
}

// The podium is hidden and the curtain closed before anything is altered, so stripped figures and
// half-written columns stay covered. The wear goes on before "Hide" is dropped. The first run
// fills the board even when it is out of view, so there is a list on it when somebody first looks.
Routine LobbyRanking::ChangeRanking(bool isVisible) {
    changing = true;
    if (podiumAnimation) podiumAnimation->SetBool("Hide", true);
    co_await StartOverlay();
    // Out of view, the board is only curtained and uncovered again, once it has been filled.
    if (isVisible || !hasSyncedOnce_) {
        hasSyncedOnce_ = true;
        co_await RefillBoard();
        ChangeVisualSubtitle();
        co_await EquipPodium();
    }
    if (podiumAnimation) podiumAnimation->SetBool("Hide", false);
    co_await StopOverlay();
    changing = false;
}

Routine LobbyRanking::RefillBoard() {
    const auto customizer = CharacterCustomizer::Instance();
    const std::vector<Ref<Node>> podium = scoreBoard ? scoreBoard->CustomCharacterRoots : std::vector<Ref<Node>>{};
    // The figures are stripped before the push below, because the push dresses them for the new
    // list's top player; stripping them later would undo that.
    for (const Ref<Node>& character : podium) {
        if (!character) continue;
        if (const auto equipper = character->Get<ItemEquipper>()) equipper->UnequipItems();
        if (customizer) customizer->ResetCharacter(character);
    }
    if (const auto scores = HighScoreClient::Instance())
        scores->SynchronizeSoft(currentGame, currentDifficulty, currentMode, currentLocal, HighScoreClient::kBoardAge);
    if (scoreBoard) scoreBoard->PushPlayerStats(currentGame, currentDifficulty, currentMode, currentLocal, false);
    co_await Seconds(kSettle);
    // A score board that has gone ends the wait too, so the curtain can still open.
    co_await Until([this] { return !scoreBoard || scoreBoard->IsDone(); });
}

Routine LobbyRanking::EquipPodium() {
    // A copy, since the loop suspends at a figure's equipper and the board may go or change in the
    // meantime.
    const std::vector<Ref<Node>> podium = scoreBoard ? scoreBoard->CustomCharacterRoots : std::vector<Ref<Node>>{};
    for (const Ref<Node>& character : podium) {
        const auto equipper = character ? character->Get<ItemEquipper>() : Ref<ItemEquipper>();
        if (equipper) co_await equipper->WaitAndEquipItems(kEquipWait);
    }
    co_await Seconds(kSettle);
    // Comes last, because items put on during the waits above would otherwise keep the layer they
    // were made with.
    UpdateWearableLayers();
}

// The mode's word carries the space: Event with HomebaseVersus gives "Event Versus". A mode not
// listed adds nothing, leaving the scope alone.
std::string LobbyRanking::Subtitle() const {
    std::string text;
    switch (currentMode) {
        case ScoreboardMode::AllTime: text = "All-Time "; break;
        case ScoreboardMode::Daily: text = "Daily "; break;
        case ScoreboardMode::Event: text = "Event "; break;
        default: break;
    }
    switch (currentLocal) {
        case ScoreboardLocal::Global: text += "Global"; break;
        case ScoreboardLocal::Local: text += homeBaseName; break;
        case ScoreboardLocal::HomebaseVersus: text += "Versus"; break;
        default: break;
    }
    return text;
}

void LobbyRanking::ChangeVisualSubtitle() {
    // Both last values start at -1, which stands for nothing written yet.
    if (static_cast<int>(currentLocal) == lastOrientation_ && static_cast<int>(currentMode) == lastTimeMode_) return;
    const std::string text = Subtitle();
    if (orientationTitle) orientationTitle->Text = text;
    if (orientationTitleDuplicate_) orientationTitleDuplicate_->Text = text;
    lastOrientation_ = static_cast<int>(currentLocal);
    lastTimeMode_ = static_cast<int>(currentMode);
}

// A line of (2, 3) becomes two spaces and three glyphs. The glyph takes more than one byte in
// UTF-8, so it is added as a string, while the spaces can be added by count.
void LobbyRanking::ShowOverlay(const std::vector<std::pair<int, int>>& lines) {
    if (!textOverlay) return;
    std::string text;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) text += '\n';
        text.append(lines[k].first, ' ');
        for (int g = 0; g < lines[k].second; ++g) text += kCurtainGlyph;
    }
    textOverlay->Text = std::move(text);
}

Routine LobbyRanking::StartOverlay() {
    PlayAtBoard("ScoreBoardIn");
    // Each line is (spaces, glyphs). The curtain rolls down a line a step while its first line fills.
    std::vector<std::pair<int, int>> lines(lineAmount_, {0, 0});
    for (int step = 0; step < lineCharacters_ + lineAmount_ - 1; ++step) {
        // Goes from the bottom up, so a line takes what the one above it held a step ago. From the
        // top down, the first line would be copied into all of them at once.
        for (int k = lineAmount_ - 1; k > 0; --k) lines[k] = lines[k - 1];
        if (step < lineCharacters_) lines[0].second += 1;
        ShowOverlay(lines);
        co_await Seconds(kCurtainStep);
    }
}

Routine LobbyRanking::StopOverlay() {
    PlayAtBoard("ScoreBoardOut");
    std::vector<std::pair<int, int>> lines(lineAmount_, {0, lineCharacters_});
    for (int step = 0; step < lineCharacters_ + lineAmount_ - 1; ++step) {
        for (int k = lineAmount_ - 1; k > 0; --k) lines[k] = lines[k - 1];
        // A glyph turns into a space, so the line keeps its length: (0, 34) becomes (1, 33) and
        // ends as (34, 0).
        if (step < lineCharacters_) lines[0] = {lines[0].first + 1, lines[0].second - 1};
        ShowOverlay(lines);
        co_await Seconds(kCurtainStep);
    }
}

// Missing letters are passed over, and a board without letters counts as out of view.
bool LobbyRanking::IsVisible() {
    for (const Ref<MeshRenderer>& letter : letters) {
        if (!letter || !letter->IsVisible()) continue;
        DebugLog("In view: " + letter->Owner().Name());
        return true;
    }
    return false;
}

void LobbyRanking::UpdateWearableLayers() {
    const int layer = Owner().Layer();
    // Inactive nodes are included, so parts that are shown later are already on the right layer.
    for (const Ref<Node>& node : Owner().Subtree(Include::Inactive)) node->SetLayer(layer);
}

void LobbyRanking::PlayAtBoard(const std::string& sound) {
    // The manager is fetched in Start; until then, or in a scene without one, the board is silent.
    if (soundManager_) soundManager_->PlaySoundAtPosition(sound, Owner().Position());
}

void LobbyRanking::Push(const std::string& sound) {
    if (soundManager_) soundManager_->PlaySoundPushed(sound);
}

}  // namespace hoplark
