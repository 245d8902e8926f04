/*
 * Runs the fruit game: the jumper links fruit of one colour by moving over the cells, and a ground
 * pound collects the chain. SetUp waits a frame for the court, builds and scrambles the cells,
 * then opens play through fieldReady_. PlayFrame hands newly entered cells to AddGem, which keeps
 * collectedFields with the latest cell last; GroundPoundPush collects from that end and copies the
 * chain to waveField for the marker. The cells report back through GetNewGem, GemFallen and
 * GemReceived, which move fruit down and refill row 0. A time-out waits for a pound under way.
 */
#include "games/dezodedod/GemGame.h"

#include <algorithm>

#include <pugixml.hpp>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr int kChainPoints = 10;       // a chain of n pays kChainPoints x n x (n + 1), as its cells add up
constexpr float kMultiplierShown = 2;  // seconds that a super multiplier's label stays
constexpr float kPoundSettle = 0.1f;   // seconds after a pound before a time-out that waited for it ends the game
constexpr int kMostScrambles = 64;

}  // namespace

void GemList::Describe(Schema<GemList>& type) {
    type.Field("sprites", &GemList::sprites).Field("icons", &GemList::icons);
}

void GemMission::Describe(Schema<GemMission>& type) {
    type.Field("amount", &GemMission::amount)
        .Field("type", &GemMission::type)
        .Field("fulfilled", &GemMission::fulfilled);
}

void GemGame::Describe(Schema<GemGame>& type) {
    type.Base<MiniGame>()
        .Field("gemAmount", &GemGame::gemAmount)
        .Field("cellTemplate", &GemGame::cellTemplate)
        .Field("superGemMinimum", &GemGame::superGemMinimum)
        .Field("fruitSprites", &GemGame::fruitSprites)
        .Field("EasyGameXML", &GemGame::EasyGameXML)
        .Field("MediumGameXML", &GemGame::MediumGameXML)
        .Field("HardGameXML", &GemGame::HardGameXML)
        .Field("hardUI", &GemGame::hardUI)
        .Field("missionImages", &GemGame::missionImages)
        .Field("fluidA", &GemGame::fluidA)
        .Field("fluidB", &GemGame::fluidB)
        .Field("smoothieText", &GemGame::smoothieText)
        .Field("multiplierText", &GemGame::multiplierText)
        .Field("tutorialText", &GemGame::tutorialText)
        .Field("BonusTimeText", &GemGame::BonusTimeText)
        .Field("StatTimeBoost", &GemGame::StatTimeBoost)
        .Field("TrailObject", &GemGame::TrailObject)
        .Field("trailLenghtRange", &GemGame::trailLenghtRange)
        .Field("trailAlphaRange", &GemGame::trailAlphaRange)
        .Field("waveObject", &GemGame::waveObject)
        .Field("cupAnimation", &GemGame::cupAnimation)
        .Field("audioRangePickPitch", &GemGame::audioRangePickPitch)
        .Field("pitchGrowStrenght", &GemGame::pitchGrowStrenght)
        .Field("refillDelay", &GemGame::refillDelay)
        .Field("missionDelay", &GemGame::missionDelay)
        .Field("missionExclude", &GemGame::missionExclude)
        .Field("lastField", &GemGame::lastField)
        .Field("maxMissionAmount", &GemGame::maxMissionAmount)
        .Field("tutorial", &GemGame::tutorial)
        .Action("GetNewGem", &GemGame::GetNewGem)
        .Action("ResetMultiplier", &GemGame::ResetMultiplier)
        .Action("GroundPoundPush", &GemGame::GroundPoundPush);
}

// Null stands for a place off the field as well as for one without a fruit cell, so callers can
// ask for neighbours or the row below without checking bounds first.
FieldGem* GemGame::Field(int column, int row) const {
    if (column < 0 || column >= Width() || row < 0 || row >= Height()) return nullptr;
    const Ref<FieldGem>& gem = field_[column][row];
    return gem ? gem.Get() : nullptr;
}

void GemGame::OnCreate() {
    MiniGame::OnCreate();
    if (BonusTimeText) {
        if (const Ref<Node> box = BonusTimeText->Owner().Parent()) box->SetActive(false);
    }
    if (multiplierText) multiplierText->Text.clear();
    if (tutorialText) tutorialText->SetActive(false);
    // The level has to be read before SetUp adds a Medium game's extra time to the start time.
    ReadLevel();
    SetItemStats();
    // A time-out ends the game at once: there is no end state to wait in.
    useEndState = false;
    Start(SetUp());
}

void GemGame::ReadLevel() {
    const Asset<LevelText>& level = _difficulty == GameDifficulty::Hard     ? HardGameXML
                                    : _difficulty == GameDifficulty::Medium ? MediumGameXML
                                                                            : EasyGameXML;
    if (!level) return;
    pugi::xml_document document;
    if (!document.load_string(level->Text.c_str())) {
        DebugLogWarning("The level is no readable XML; the scene's clock stands");
        return;
    }
    // A missing or empty element keeps the value set before, as each read falls back on the
    // current one; a document without a "level" root changes nothing.
    const pugi::xml_node root = document.child("level");
    if (const pugi::xml_node start = root.child("startTime"))
        Timing.StartTime = start.text().as_float(Timing.StartTime);
    if (const pugi::xml_node super = root.child("superFruit")) superGemMinimum = super.text().as_int(superGemMinimum);
}

Routine GemGame::SetUp() {
    // The court lays out the marks that the fruit writes to as it starts, in the first frame.
    co_await NextFrame();
    courtPlacer = CourtPlacer::GetInstance();
    if (!courtPlacer) {
        DebugLogError("The fruit game needs a court");
        co_return;
    }
    BuildField();
    // The colours in play are 0 to gemAmount - 1. The amount and the pictures must be settled
    // before Scramble, because SetGem asks GetGemSprite for the mesh at once.
    gemAmount = _difficulty == GameDifficulty::Easy ? 3 : 4;
    currentGemSprites.clear();
    currentGemIcons.clear();
    for (int colour = 0; colour < static_cast<int>(GemType::Nb); ++colour) {
        const GemList* list = colour < static_cast<int>(fruitSprites.size()) ? &fruitSprites[colour] : nullptr;
        if (!list || list->sprites.empty()) {
            // The empty entries keep both lists in step with the colour indices, so a colour
            // without pictures does not shift those after it.
            currentGemSprites.emplace_back();
            currentGemIcons.emplace_back();
            continue;
        }
        // The blender asks with the picture of the very shape on the court, not of its colour's other fruit.
        const int shape = Dice().Range(0, static_cast<int>(list->sprites.size()));
        currentGemSprites.push_back(list->sprites[shape]);
        currentGemIcons.push_back(shape < static_cast<int>(list->icons.size()) ? list->icons[shape] : Asset<Texture>());
    }
    // A field too small for three alike would be scrambled for ever.
    for (int tries = 0; tries < kMostScrambles; ++tries) {
        Scramble();
        if (FieldPlayable()) break;
    }
    // PlayFrame does nothing until this is set, so no chain can begin on a field still being
    // built.
    fieldReady_ = true;

    if (_difficulty != GameDifficulty::Easy) {
        missions = true;
        timeBoost = _difficulty == GameDifficulty::Hard;
        if (_difficulty == GameDifficulty::Medium) {
            // Medium gets 30 more start time than its level gave and one less in maxMissionAmount.
            Timing.StartTime += 30;
            --maxMissionAmount;
        }
        for (const Ref<Node>& icon : missionImages) {
            if (icon) icon->SetActive(false);
        }
        MakeMission();
        if (hardUI) hardUI->SetActive(true);
    } else {
        if (hardUI) hardUI->SetActive(false);
        tutorial = TutorialWanted();
    }
    if (tutorialText) tutorialText->SetActive(false);

    if (waveObject) waveObject->SetActive(false);
    // The marker spends as long on a cell as the collection does, so the two run in step. WaveStep
    // divides by this value, so it must not be zero.
    waveDelay = FieldGem::DelayAmount();
    ApplyPowerBoost();
    co_await DressTheJumper(TrailObject, trailLenghtRange, trailAlphaRange, outfitBonus_);
}

// field_ is [column][row] while the court's marks are numbered row by row: on a court 5 wide,
// column 2 of row 1 is mark 7. A place beyond the court's last mark, or whose copy has no
// FieldGem, stays null.
void GemGame::BuildField() {
    const int width = courtPlacer->Width(), height = courtPlacer->Height();
    field_.assign(width, std::vector<Ref<FieldGem>>(height));
    if (!cellTemplate) {
        DebugLogError("The fruit game has no cell template");
        return;
    }
    cellTemplate->SetActive(false);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int index = column + row * width;
            if (index >= courtPlacer->CellCount()) continue;
            const Ref<Node> copy =
                cellTemplate->Copy(courtPlacer->CellPosition(index), kNoRotation, Ref<Node>(Owner()));
            copy->SetName(fmt::format("{}_{}", column, row));
            copy->SetActive(true);
            const Ref<FieldGem> gem = copy->Get<FieldGem>();
            if (!gem) continue;
            gem->Init(Ref<GemGame>(this), Vec2(column, row));
            field_[column][row] = gem;
        }
    }
}

void GemGame::Scramble() {
    for (int column = 0; column < Width(); ++column) {
        for (int row = 0; row < Height(); ++row) {
            if (FieldGem* gem = Field(column, row)) {
                // The upper bound is left out of the draw: with gemAmount 3 the colours are 0, 1
                // and 2.
                gem->SetGem(Dice().Range(0, gemAmount), false);
                gem->SetState(GemState::Ready);
            }
        }
    }
}

// Looks for a cell with at least two of its own colour among its eight neighbours, diagonals
// included, which is enough for a chain of three through it. The centre counts itself, hence 3
// below and not 2.
bool GemGame::FieldPlayable() const {
    bool anyCell = false;
    for (int column = 0; column < Width(); ++column) {
        for (int row = 0; row < Height(); ++row) {
            const FieldGem* centre = Field(column, row);
            if (!centre) continue;
            anyCell = true;
            int alike = 0;
            for (int x = column - 1; x <= column + 1; ++x) {
                for (int y = row - 1; y <= row + 1; ++y) {
                    if (const FieldGem* near = Field(x, y); near && near->currentGem == centre->currentGem) ++alike;
                }
            }
            if (alike >= 3) return true;
        }
    }
    // A field without a fruit cell passes: scrambling it again would change nothing.
    return !anyCell;
}

void GemGame::OnFrame() {
    if (IsPaused()) {
        // The cells are told only when a pause begins or ends; pausedBehaviour remembers which of
        // the two they heard last.
        if (!pausedBehaviour) {
            for (const auto& column : field_) {
                for (const Ref<FieldGem>& gem : column) {
                    if (gem) gem->Pause(true);
                }
            }
            pausedBehaviour = true;
        }
        return;
    }
    if (pausedBehaviour) {
        for (const auto& column : field_) {
            for (const Ref<FieldGem>& gem : column) {
                if (gem) gem->Pause(false);
            }
        }
        pausedBehaviour = false;
    }
    if (!SceneFadeDone) return;
    StartThemeInIntro();
    // The base's step comes first, so that the switch below acts on the GameState it leaves
    // behind.
    MiniGame::OnFrame();
    switch (GameState) {
        case eGameStates::GameOver: DropTheCup(); break;
        case eGameStates::Play:
            MissionPauseStep();
            PlayFrame();
            break;
        case eGameStates::None:
            // The cheer waits until the cup that DropTheCup set falling is in its idle state;
            // without a cup animation it comes at once. Clearing cupFall keeps it to one cheer per
            // drop.
            if (cupFall && (!cupAnimation || cupAnimation->CurrentState(0).IsTag("Idle"))) {
                if (MiniGameAvatar* avatar = Avatar()) avatar->SetEndCheer(5);
                cupFall = false;
            }
            break;
        default: break;
    }
    WaveStep();
}

void GemGame::DropTheCup() {
    if (cupAnimation) cupAnimation->SetTrigger("Fall");
    cupFall = true;
}

void GemGame::PlayFrame() {
    PlayerController* jumper = dynamic_cast<PlayerController*>(Avatar());
    if (!jumper || jumper->WaitForIdle || !fieldReady_) return;
    // The flag outlasts the return above, so the frame left out is the first in which the jumper
    // is free again after a pound.
    if (pounding) {
        pounding = false;
        return;
    }
    // A cell with fruit is added once, on entry, as AddGem then puts its index in lastField. An
    // empty one leaves -1 there, so it is tried again frame after frame until a fruit drops in.
    if (jumper->CellIndex != lastField) AddGem(jumper->CellIndex);
}

// Moves the marker along waveField from its end, the pounded cell, to its start. With 4 cells at
// 0.175 seconds each, 0.4 seconds make step 2: from entry 1 to entry 0, with 0.05 / 0.175 or about
// 0.29 of the way done. Step 3, after 0.525 seconds, ends the wave, just as the oldest cell's own
// delay runs out. A single cell ends it at once.
void GemGame::WaveStep() {
    if (waveField.empty()) return;
    waveTick += Time::Delta();
    const int cells = static_cast<int>(waveField.size());
    const int step = static_cast<int>(std::floor(waveTick / waveDelay));
    if (step >= cells - 1) {
        waveField.clear();
        if (waveObject) waveObject->SetActive(false);
        return;
    }
    if (!waveObject || !courtPlacer) return;
    const auto place = [&](Vec2 cell) {
        const int index = static_cast<int>(cell.x) + static_cast<int>(cell.y) * courtPlacer->Width();
        return courtPlacer->CellPosition(index);
    };
    const Vec3 from = place(waveField[cells - 1 - step]);
    const Vec3 to = place(waveField[cells - 2 - step]);
    const float share = std::fmod(waveTick, waveDelay) / waveDelay;
    waveObject->SetPosition(Lerp(from, to, share));
    // Two marks at the same spot give no direction to normalise, so the marker keeps its rotation.
    if (Vec3 d = to - from; Length(d) > 0) waveObject->SetRotation(LookRotation(Normalized(d), kUp));
}

// Puts the entered cell at the end of the chain. An empty cell breaks the chain, and a fruit of
// another colour than the last one's drops it and starts a new one.
void GemGame::AddGem(int cell) {
    const int width = courtPlacer ? courtPlacer->Width() : Width();
    if (width <= 0) return;
    const Vec2 p(cell % width, cell / width);
    FieldGem* gem = Field(static_cast<int>(p.x), static_cast<int>(p.y));
    if (!gem) return;
    if (gem->currentGem == GemType::Empty) {
        lastField = -1;
        DropChain();
        return;
    }
    // The pick's pitch climbs with the chain that this fruit joins: after a break, with what is left of it.
    const auto pick = [this] { PlayPick(static_cast<int>(collectedFields.size())); };
    if (collectedFields.empty()) {
        pick();
    } else {
        const Vec2 last = collectedFields.back();
        const FieldGem* tail = Field(static_cast<int>(last.x), static_cast<int>(last.y));
        if (!tail || tail->currentGem != gem->currentGem) {
            DropChain();
            pick();
        } else {
            bool sound = true;
            for (size_t i = 0; i < collectedFields.size(); ++i) {
                const Vec2 entry = collectedFields[i];
                if (entry == p) {
                    // The cell is pushed again below, so a revisit moves it to the end without
                    // lengthening the chain, and no pick sounds. The vector has changed under the
                    // loop, hence the break.
                    collectedFields.erase(collectedFields.begin() + static_cast<long>(i));
                    sound = false;
                    break;
                }
                const FieldGem* held = Field(static_cast<int>(entry.x), static_cast<int>(entry.y));
                // A refill can change the fruit of a cell already in the chain. That entry goes
                // together with all older ones: in a chain of 5 with entry 1 changed, entries 0
                // and 1 are dropped and the new fruit makes it 4.
                if (!held || held->currentGem != gem->currentGem) {
                    for (size_t k = 0; k <= i; ++k) {
                        const Vec2 dropped = collectedFields[k];
                        if (FieldGem* off = Field(static_cast<int>(dropped.x), static_cast<int>(dropped.y))) {
                            off->Highlight(false);
                        }
                    }
                    collectedFields.erase(collectedFields.begin(), collectedFields.begin() + static_cast<long>(i) + 1);
                    break;
                }
            }
            if (sound) pick();
        }
    }
    collectedFields.push_back(p);
    gem->Highlight(true);
    lastField = cell;
    // The hint shows from three cells on, the same number that FieldPlayable looks for.
    if (tutorial && tutorialText) tutorialText->SetActive(collectedFields.size() > 2);
}

void GemGame::DropChain() {
    for (const Vec2& cell : collectedFields) {
        if (FieldGem* gem = Field(static_cast<int>(cell.x), static_cast<int>(cell.y))) gem->Highlight(false);
    }
    collectedFields.clear();
}

void GemGame::PlayPick(int chainLength) {
    // A chainLength of 3 gives the range's x plus 2 x pitchGrowStrenght; the range's y caps the
    // pitch however long the chain grows.
    currentPitch = std::min(audioRangePickPitch.y,
                            audioRangePickPitch.x + pitchGrowStrenght * static_cast<float>(chainLength - 1));
    const Ref<SoundPoolManager> sounds = Manager();
    if (!sounds) return;
    const Vec3 at = AvatarNode() ? AvatarNode()->Position() : Vec3(0);
    sounds->PlaySoundAtPosition("DezodEdodPick", at, SoundPoolManager::kFromLibrary, currentPitch);
}

// Collects the chain from its latest cell back to its oldest, each paying 20 points more than the
// one before: 4 cells pay 20 + 40 + 60 + 80 = 200.
void GemGame::GroundPoundPush(float power) {
    MiniGame::GroundPoundPush(power);
    pounding = true;
    if (multiplierText) multiplierText->Text.clear();

    const int n = static_cast<int>(collectedFields.size());
    GemType colour = GemType::Empty;
    int points = 0, supers = 0;
    for (int k = 0; k < n; ++k) {
        const Vec2 cell = collectedFields[n - 1 - k];
        FieldGem* gem = Field(static_cast<int>(cell.x), static_cast<int>(cell.y));
        if (!gem) continue;
        if (k == 0) colour = gem->currentGem;
        if (gem->IsSuperGem()) ++supers;
        // Only the latest cell, the one pounded, can leave a super fruit, and only if the chain
        // has superGemMinimum cells or more.
        points += gem->Collect(k, k == 0 && n >= superGemMinimum);
    }

    waveTick = 0;
    // The copy must be taken before the chain is cleared below; the marker then runs over the old
    // cells while a new chain is being made.
    waveField = collectedFields;
    if (waveObject) {
        if (MiniGameAvatar* avatar = Avatar()) waveObject->SetPosition(avatar->AvatarCentre());
        waveObject->SetActive(true);
    }
    // An empty chain leaves the colour at Empty, whose -1 must not reach fruitCount as an index.
    const bool coloured = colour != GemType::Empty;
    if (coloured && missions && !waitingForMission) CheckMissions(n, colour);
    if (const Ref<PlayerStats> stats = Stats()) {
        stats->highestCombo = std::max(stats->highestCombo, n);
        if (coloured) stats->fruitCount[static_cast<size_t>(colour)] += n;
        if (supers > 0) stats->superFruitCount += supers;
    }
    collectedFields.clear();
    // With -1 no cell counts as the last one, so the next chain can start on the very cell that
    // was pounded.
    lastField = -1;

    if (supers > 0) {
        if (multiplierText) multiplierText->Text = fmt::format("{}X", supers + 1);
        // A timer still running from an earlier pound would wipe the new label before its 2
        // seconds are up.
        resetMultiplier_.Stop();
        resetMultiplier_ = CallAfter(kMultiplierShown, [this] { ResetMultiplier(); });
    }
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("DezodEdodCollect");
    // The points go in unmultiplied, with the number of super fruit beside them: the chain of 4
    // with one super fruit passes 200 and 1 while its label reads "2X".
    AddScore(static_cast<float>(points), static_cast<float>(supers));

    if (tutorial) {
        if (tutorialText) tutorialText->SetActive(false);
        // Pounds without a chain count down as well.
        if (--tutorialCount <= 0) tutorial = false;
    }
}

void GemGame::ResetMultiplier() {
    if (multiplierText) multiplierText->Text.clear();
}

// Starts the moves that are possible now: a waiting cell in row 0 draws a new fruit, and one
// further down makes the fruit above it fall if that is Ready. A cell that cannot be served stays
// Waiting for a later call, which comes when another cell enters Waiting or refillDelay after a
// fruit has landed.
void GemGame::GetNewGem() {
    for (int row = 0; row < Height(); ++row) {
        for (int column = 0; column < Width(); ++column) {
            FieldGem* gem = Field(column, row);
            if (!gem || gem->currentState != GemState::Waiting) continue;
            if (row == 0) {
                int colour = Dice().Range(0, gemAmount);
                // Held back only where another colour can be drawn.
                while (colour == static_cast<int>(missionExclude) && gemAmount > 1) colour = Dice().Range(0, gemAmount);
                gem->SetGem(colour, false);
                gem->SetState(GemState::Receiving);
            } else if (FieldGem* above = Field(column, row - 1); above && above->currentState == GemState::Ready) {
                // The falling fruit may belong to the chain. Its light goes out here but its entry
                // stays in collectedFields, where AddGem drops it if it finds another colour
                // there.
                above->Highlight(false);
                above->SetState(GemState::Falling);
            }
        }
    }
}

// Empty and colours not in play get an empty asset.
Asset<Mesh> GemGame::GetGemSprite(GemType type) const {
    const int colour = static_cast<int>(type);
    if (colour < 0 || colour >= gemAmount || colour >= static_cast<int>(currentGemSprites.size())) return {};
    return currentGemSprites[colour];
}

void GemGame::GemFallen(Vec2 cell) {
    FieldGem* from = Field(static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (!from) return;
    if (FieldGem* below = Field(static_cast<int>(cell.x), static_cast<int>(cell.y) + 1)) {
        // The lower cell copies the fruit, super mark included, so this must come before the upper
        // one is emptied. The upper cell's entry into Waiting then calls GetNewGem, and the gap
        // climbs cell by cell to row 0.
        below->SetGem(from->currentGem, from->IsSuperGem());
        below->SetState(GemState::Receiving);
    }
    from->SetGem(GemType::Empty, false);
    from->SetState(GemState::Waiting);
}

void GemGame::GemReceived() {
    // Restarting the timer folds landings close together into one call, refillDelay after the last
    // of them.
    refill_.Stop();
    refill_ = CallAfter(refillDelay, [this] { GetNewGem(); });
}

void GemGame::HideBlender() {
    // The finale and the end screen have the screen to themselves.
    if (hardUI) hardUI->SetActive(false);
}

void GemGame::TimesUp() {
    const Ref<NavigatePushField> navigator = FindInScenes<NavigatePushField>();
    // A pound under way can still collect its chain, so the end is handed to a routine that waits
    // for it.
    if (navigator && navigator->isGroundPounding) {
        Start(TimesUpAfterPound());
        return;
    }
    HideBlender();
    MiniGame::TimesUp();
}

Routine GemGame::TimesUpAfterPound() {
    const Ref<NavigatePushField> navigator = FindInScenes<NavigatePushField>();
    // A pound that never comes down (its watch can give up with the flag still set) must not hold the end back.
    const float giveUp = Time::Now() + (navigator ? navigator->errorChargeTime : 0);
    // The wait ends when the pound is over, the navigator is gone or giveUp is reached.
    // `navigator` lives in the routine itself, so the reference in the condition holds throughout.
    co_await Until(
        [&navigator, giveUp] { return !navigator || !navigator->isGroundPounding || Time::Now() >= giveUp; });
    co_await Seconds(kPoundSettle);
    HideBlender();
    // The base is called directly, since this class's own TimesUp would test isGroundPounding
    // again and, with the flag still set, start this routine anew.
    MiniGame::TimesUp();
    // The frame step only reads the end within the frame of the clock's run-out; this end comes between frames, and
    // its cup must fall all the same.
    DropTheCup();
}

}  // namespace hoplark
