/*
 * Picks random texts while avoiding the one shown last. `SetTextOnActive` compares the texts
 * themselves and keeps its memory in the component, while `LoadingTextRandomizer` compares indices
 * and keeps its memory in a service of the world. Both draw through `DrawIndex`, which needs a
 * list that is not empty.
 */
#include "core/ui/text/RandomTexts.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

struct LastCaption {
    size_t _lastIndex = 0;
};

size_t DrawIndex(const std::vector<std::string>& texts) {
    return Dice().Range(0, static_cast<int>(texts.size()));
}

}  // namespace

void SetTextOnActive::Describe(Schema<SetTextOnActive>& type) {
    type.Field("setText", &SetTextOnActive::setText)
        .Field("setTextPro", &SetTextOnActive::setTextPro)
        .Field("texts", &SetTextOnActive::texts);
}

Routine SetTextOnActive::Choose() {
    if (texts.empty()) co_return;
    // Without this check a list such as "A", "A" would redraw for ever after showing "A". On the
    // first run `lastText` is empty, so any draw will do.
    const bool hasChoice = std::ranges::any_of(texts, [&](const std::string& text) { return text != lastText; });
    size_t index = DrawIndex(texts);
    while (hasChoice && texts[index] == lastText) {
        // Redraws at most once a frame, so the text may appear a few frames after the switch-on.
        co_await NextFrame();
        index = DrawIndex(texts);
    }
    lastText = texts[index];
    Show(*lastText);
}

void SetTextOnActive::OnDisable() {
    // Stops a choice that is still waiting, which could otherwise fill the label after it is
    // cleared. `lastText` stays for the next time.
    choosing_.Stop();
    Show("");
}

void SetTextOnActive::Show(const std::string& text) {
    if (setText) setText->Text = text;
    if (setTextPro) setTextPro->Text = text;
}

void LoadingTextRandomizer::Describe(Schema<LoadingTextRandomizer>& type) {
    type.Base<DebugBehaviour>()
        .Field("Texts", &LoadingTextRandomizer::Texts)
        .Action("SetRandomText", &LoadingTextRandomizer::SetRandomText);
}

void LoadingTextRandomizer::OnStart() {
    text = Owner().Get<Label>();
    // The old sequence has a say in the new one, so that the seed of a run still decides how it goes.
    Dice() = RandomStream(static_cast<uint64_t>(Clock::Current().Tick()) ^ uint64_t{Dice().Next()} << 32);
}

void LoadingTextRandomizer::SetRandomText() {
    if (!text) return DebugLogError("Cannot fetch Text component!");
    if (Texts.empty()) return;
    // A reference, so the assignment below updates the service itself. The index starts at 0, so
    // with several captions the first one drawn in a new world is not `Texts[0]`.
    size_t& last = World::Current().Service<LastCaption>()._lastIndex;
    size_t index = DrawIndex(Texts);
    while (index == last && Texts.size() > 1) index = DrawIndex(Texts);
    last = index;
    text->Text = Texts[index];
}

}  // namespace hoplark
