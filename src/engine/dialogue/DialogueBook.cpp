/*
 * Builds the book of dialogues from a folder and answers lookups in it. Load reads the globals,
 * then the speakers, and only then the dialogues, because the reader of each dialogue is handed
 * the book as filled so far. A global is addressed by kind and index, so the order within each
 * list must not change once dialogues refer to it.
 */
#include "engine/dialogue/DialogueBook.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/content/Content.h"
#include "engine/dialogue/DialogueReader.h"

namespace hoplark {
namespace {

constexpr std::string_view kGlobalsFile = "globals";
constexpr std::string_view kSpeakersFile = "speakers";

void ReadGlobals(const Value& list, GlobalKind kind, std::vector<DialogueGlobal>& into, const DialogueBook& book) {
    for (const Value& entry : list.Items()) {
        entry.AllowOnly({"name", "default", "persistent"});
        const std::string& name = entry.Require("name").Text();
        // The book already holds the lists read before and the entries added to this one, so a
        // name is unique across all three kinds, not just within its own.
        if (book.FindGlobal(name)) entry["name"].Fail(fmt::format("the global '{}' is declared twice", name));
        const Value persistent = entry["persistent"];
        into.push_back({.name = name,
                        .kind = kind,
                        .index = static_cast<int>(into.size()),
                        .defaultText = entry["default"] ? entry["default"].Text() : "",
                        .persistent = persistent && persistent.Bool()});
    }
}

}  // namespace

// A step does not know its own index, so the caller passes it as `at`. A branch at 4 with target 9
// gives 5 and 9, the case where the condition holds coming first.
std::vector<int> DialogueStep::Successors(int at) const {
    switch (kind) {
        case Kind::Line: return choices.empty() ? std::vector{at + 1} : choiceTargets;
        case Kind::Branch: return {at + 1, target};
        case Kind::Jump: return {target};
        case Kind::End: return {};
        default: return {at + 1};
    }
}

std::shared_ptr<const DialogueBook> DialogueBook::Load(Content& content, const std::string& folder) {
    auto book = std::make_shared<DialogueBook>();
    const Value globals = content.Document(fmt::format("{}/{}.yaml", folder, kGlobalsFile));
    globals.AllowOnly({"booleans", "floats", "texts"});
    ReadGlobals(globals["booleans"], GlobalKind::Boolean, book->booleans, *book);
    ReadGlobals(globals["floats"], GlobalKind::Float, book->floats, *book);
    ReadGlobals(globals["texts"], GlobalKind::Text, book->texts, *book);
    for (const Value& speaker : content.Document(fmt::format("{}/{}.yaml", folder, kSpeakersFile)).Items()) {
        book->speakers.push_back(speaker.Text());
    }

    for (const std::string& name : content.List(folder, ".yaml")) {
        // These two files lie in the same folder but hold no dialogue.
        if (name == kGlobalsFile || name == kSpeakersFile) continue;
        const Value document = content.Document(fmt::format("{}/{}.yaml", folder, name));
        Dialogue dialogue = DialogueReader(*book).Read(document, name);
        // The search comes before the insertion, or the dialogue would find itself. The pointer
        // leads into the vector, so it must not be used after the insertion, which may move the
        // elements.
        if (const Dialogue* twin = book->Find(dialogue.number)) {
            document["number"].Fail(fmt::format("'{}' has the number {} too", twin->name, dialogue.number));
        }
        book->dialogues.push_back(std::move(dialogue));
    }
    return book;
}

const Dialogue* DialogueBook::Find(int number) const {
    const auto found = std::ranges::find(dialogues, number, &Dialogue::number);
    return found == dialogues.end() ? nullptr : &*found;
}

const DialogueGlobal* DialogueBook::FindGlobal(std::string_view name) const {
    // Returns a pointer into one of the lists, so it lasts only until that list grows.
    for (const auto* list : {&booleans, &floats, &texts}) {
        const auto found = std::ranges::find(*list, name, &DialogueGlobal::name);
        if (found != list->end()) return &*found;
    }
    return nullptr;
}

const std::vector<DialogueGlobal>& DialogueBook::Globals(GlobalKind kind) const {
    switch (kind) {
        case GlobalKind::Boolean: return booleans;
        case GlobalKind::Float: return floats;
        default: return texts;
    }
}

}  // namespace hoplark
