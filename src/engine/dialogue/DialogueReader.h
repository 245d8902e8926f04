#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/Value.h"
#include "engine/dialogue/DialogueBook.h"

namespace hoplark {

/// Turns one dialogue file into the flat list of steps that the runtime plays. See docs/content/dialogue.md.
class DialogueReader {
public:
    explicit DialogueReader(const DialogueBook& book) : book_(book) {}

    Dialogue Read(const Value& document, const std::string& name);

private:
    void ReadSteps(const Value& list);
    void ReadStep(const Value& step);
    void ReadLine(const Value& step, const std::string& speaker);
    /// `at` is the line's step, which moves in memory as the branches are read.
    void ReadChoices(int at, const Value& choices);
    void ReadChange(const Value& step, DialogueStep::Kind kind);
    void ReadBranch(const Value& step);
    void ReadMessage(const Value& step, std::vector<DialogueMessage>& into);

    std::vector<TextPiece> ReadText(const Value& text) const;
    DialogueCondition ReadCondition(const Value& condition) const;
    GlobalRef Resolve(const Value& at, std::string_view name) const;

    DialogueStep& Add(const Value& at, DialogueStep::Kind kind);
    int Here() const { return static_cast<int>(steps_.size()); }

    const DialogueBook& book_;
    std::vector<DialogueStep> steps_;
    std::map<std::string, int, std::less<>> labels_;
    std::vector<std::pair<int, Value>> gotos_;  ///< jumps to labels, settled once all labels are known
};

}  // namespace hoplark
