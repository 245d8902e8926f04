/*
 * Splits a text into lines and shows one at a time on a label, storing the index of the last one
 * so that a later start carries on from it. OnStart fills the list and finds the label and
 * animator before it shows the first line. OnFrame then watches the animator's flag and moves on
 * when it drops from true to false.
 */
#include "lobby/world/LarkFacts.h"

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/WorldText.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

// Empty lines are kept: "a\nb\n" gives "a", "b" and "", and an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

void LarkFacts::Describe(Schema<LarkFacts>& type) {
    type.Base<DebugBehaviour>()
        .Field("larkfacts", &LarkFacts::larkfacts)
        .Field("message", &LarkFacts::message)
        .Action("SetRandomMessage", &LarkFacts::SetRandomMessage);
}

Ref<WorldText> LarkFacts::FindMessage() const {
    Ref<Node> holder;
    // The loop runs to the end, so the last child with a matching name is the one used.
    for (const Ref<Node>& child : Owner().Children()) {
        if (child->Name().find("Message") != std::string::npos) holder = child;
    }
    if (!holder || holder->ChildCount() == 0) return {};
    return holder->Child(0)->Get<WorldText>();
}

void LarkFacts::OnStart() {
    larkfactList = larkfacts ? SplitLines(larkfacts->text) : std::vector<std::string>{};
    if (!message) message = FindMessage();
    animator_ = Owner().Get<Animator>();
    SetRandomMessage();
}

void LarkFacts::SetRandomMessage() {
    const int count = static_cast<int>(larkfactList.size());
    StoredSettings& stored = StoredSettings::Current();
    int index = stored.GetInt(kStoredIndex, -1);
    // One round at most: a text of empty lines has nothing to show.
    for (int tried = 0; tried < count; ++tried) {
        // A damaged stored value may be far below -1; the index stays within the list all the same.
        index = static_cast<int>(((static_cast<int64_t>(index) + 1) % count + count) % count);
        // Stored even for a blank line, which is then passed over.
        stored.SetInt(kStoredIndex, index);
        const std::string& line = larkfactList[index];
        if (IsBlank(line)) continue;
        // Text with Windows line ends keeps a '\r' on its lines. IsBlank has already ruled out an
        // empty line, so back() is valid.
        if (message) message->Text = line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        DebugLog("fact " + std::to_string(index));
        return;
    }
}

void LarkFacts::OnFrame() {
    if (!animator_) return;
    const bool near = animator_->GetBool(kNear);
    // Only a change counts; arriving is just remembered, and leaving brings the next line.
    if (near == near_) return;
    near_ = near;
    if (!near) SetRandomMessage();
}

}  // namespace hoplark
