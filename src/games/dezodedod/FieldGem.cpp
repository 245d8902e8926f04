/*
 * Runs one cell's fruit as a state machine driven by the frame step. SetState only records a
 * change; the next unpaused OnFrame sees currentState differ from lastState and lets Enter start
 * the state's clip, and FinishStep moves on once that clip is done. A collected cell ends in
 * Waiting, where it asks the game for new fruit, or back in Ready when it is to hold a super
 * fruit. Init has to come before SetGem, which takes the fruit's shape from the game.
 */
#include "games/dezodedod/FieldGem.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/WorldText.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/court/CourtPlacer.h"

namespace hoplark {
namespace {

constexpr float kPopUpRise = 3;  // units a second
constexpr float kPopUpFadeSeconds = 1.5f;
constexpr float kPopUpHighest = 10;  // units above its place, where it is gone anyway

}  // namespace

void FieldGem::Describe(Schema<FieldGem>& type) {
    type.Field("currentGem", &FieldGem::currentGem)
        .Field("currentState", &FieldGem::currentState)
        .Field("lastState", &FieldGem::lastState)
        .Field("cellPos", &FieldGem::cellPos)
        .Field("animator", &FieldGem::animator)
        .Field("gemPlane", &FieldGem::gemPlane)
        .Field("superGemObject", &FieldGem::superGemObject)
        .Field("textObject", &FieldGem::textObject)
        .Field("gameManager", &FieldGem::gameManager)
        .Field("makeSuperGem", &FieldGem::makeSuperGem)
        .Field("superGem", &FieldGem::superGem)
        .Field("paused", &FieldGem::paused);
}

void FieldGem::OnCreate() {
    if (!animator) animator = Owner().Get<Animator>();
    if (textObject) textObject->Owner().SetActive(false);
}

void FieldGem::Init(Ref<GemGame> game, Vec2 position) {
    gameManager = std::move(game);
    cellPos = position;
}

void FieldGem::SetGem(GemType type, bool newSuperGem) {
    if (gameManager && gameManager->courtPlacer) {
        gameManager->courtPlacer->SetCellIntrest(static_cast<int>(type), cellPos);
    }
    currentGem = type;
    superGem = newSuperGem;
    const bool shown = static_cast<int>(type) >= 0;
    if (gemPlane) {
        gemPlane->SetActive(shown);
        if (!renderer_) renderer_ = gemPlane->Get<MeshRenderer>();
        if (shown && renderer_ && gameManager) renderer_->Model = gameManager->GetGemSprite(type);
    }
    if (superGemObject) superGemObject->SetActive(superGem);
}

// Setting the state that the cell is already in makes both fields equal, so it counts as no entry
// and starts no clip.
void FieldGem::SetState(GemState state) {
    lastState = currentState;
    currentState = state;
}

void FieldGem::Highlight(bool on) {
    if (animator) animator->SetBool("Highlight", on);
}

// `score` is 0 for the pounded cell, which skips PreCollect. A score of 3 gives 3 x 20 + 20 = 80
// points and a wait of 3 x 0.175 = 0.525 seconds.
int FieldGem::Collect(int score, bool newSuperGem) {
    const int points = score * SCOREAMOUNT + SCOREAMOUNT;
    if (textObject) textObject->Text = fmt::format("{}", points);
    makeSuperGem = newSuperGem;
    if (score <= 0) {
        Highlight(false);
        SetState(GemState::Collecting);
    } else {
        tick = 0;
        delay = static_cast<float>(score) * DELAYAMOUNT;
        SetState(GemState::PreCollect);
    }
    return points;
}

void FieldGem::Pause(bool on) {
    paused = on;
    if (animator) animator->Speed = on ? 0.f : 1.f;
}

void FieldGem::OnFrame() {
    if (paused) return;
    if (currentState != lastState) {
        // This comes before Enter because entering Waiting calls GetNewGem, which can set this
        // very cell to Receiving; an assignment afterwards would swallow that entry.
        lastState = currentState;
        Enter(currentState);
        // The clip's end is first looked for in the next frame, which gives Play a frame to take
        // over from a state that may be tagged "Done" itself.
        return;
    }
    switch (currentState) {
        case GemState::Falling:
        case GemState::Receiving:
        case GemState::Collecting:
            if (AnimationDone()) FinishStep();
            break;
        case GemState::PreCollect:
            tick += Time::Delta();
            if (tick > delay) SetState(GemState::Collecting);
            break;
        default: break;
    }
}

void FieldGem::Enter(GemState state) {
    const auto play = [this](std::string_view clip) {
        if (animator) animator->Play(clip);
    };
    switch (state) {
        case GemState::Ready: play("Ready"); break;
        case GemState::Falling: play("GemFall"); break;
        case GemState::Receiving: play("GemDrop"); break;
        case GemState::Collecting:
            Highlight(false);
            play("Collect");
            break;
        case GemState::Waiting:
            play("GemEmpty");
            if (gameManager) gameManager->GetNewGem();
            break;
        default: break;
    }
}

bool FieldGem::AnimationDone() {
    // Without an animation to wait for, a step ends at once.
    return !animator || animator->CurrentState(0).IsTag("Done");
}

void FieldGem::FinishStep() {
    switch (currentState) {
        case GemState::Falling:
            // Fallen is set before the call because GemFallen moves this cell on to Waiting; set
            // afterwards, it would undo that and the cell would not ask for new fruit.
            currentState = GemState::Fallen;
            lastState = GemState::Falling;
            if (gameManager) gameManager->GemFallen(cellPos);
            break;
        case GemState::Receiving:
            currentState = GemState::Ready;
            lastState = GemState::Receiving;
            if (gameManager) gameManager->GemReceived();
            break;
        case GemState::Collecting:
            if (textObject) Start(ScorePopUp());
            // The fruit keeps its colour and turns super in place. Any other cell is emptied, and
            // its entry into Waiting in a later frame starts the refill.
            if (makeSuperGem) {
                makeSuperGem = false;
                SetGem(currentGem, true);
                currentState = GemState::Ready;
            } else {
                SetGem(GemType::Empty, false);
                currentState = GemState::Waiting;
            }
            lastState = GemState::Collecting;
            break;
        default: break;
    }
}

// The fade takes 1.5 seconds, in which the text rises 3 x 1.5 = 4.5 units, so it normally ends the
// loop well before the height limit does.
Routine FieldGem::ScorePopUp() {
    const Ref<WorldText> text = textObject;
    text->Tint = text->Tint.WithAlpha(1);
    Node& node = text->Owner();
    node.SetActive(true);
    node.SetLocalPosition(Vec3(0));
    const Vec3 start = node.Position();
    while (text && text->Tint.a > 0 && node.Position().y - start.y <= kPopUpHighest) {
        co_await NextFrame();
        // The text can be gone after the wait, and its node with it, so it is tested before either
        // is touched.
        if (!text) co_return;
        // A paused frame moves nothing but keeps the routine going, so rise and fade resume where
        // they stood.
        if (paused) continue;
        node.SetPosition(node.Position() + kUp * (kPopUpRise * Time::Delta()));
        text->Tint = text->Tint.WithAlpha(MoveTowards(text->Tint.a, 0.f, Time::Delta() / kPopUpFadeSeconds));
    }
    if (text) node.SetActive(false);
}

}  // namespace hoplark
