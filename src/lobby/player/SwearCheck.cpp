/*
 * Turns a typed name into plain letters, tests it against the forbidden fragments and either saves
 * it or warns. Check runs the steps in order: Fold, then Trimmed, then IsForbidden, which compares
 * a further reduced probe. The probe serves the comparison only, so the saved name keeps its
 * capitals, inner spaces and apostrophes but not its folded accents.
 */
#include "lobby/player/SwearCheck.h"

#include <algorithm>

#include "engine/content/TextAsset.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/InputField.h"
#include "lobby/ui/UIManager.h"

namespace hoplark {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // For " Bob " the first letter is at 1 and the last at 3, which gives a length of 3 - 1 + 1 =
    // 3.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// The length of the UTF-8 sequence that begins with this byte; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest down, since a higher lead byte passes the lower tests too: 0xE2 is
    // also above 0xC0 but must give 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// The probe of a name: lower case, without spaces and apostrophes, so that "b a d" and "b'ad" read as "bad".
std::string Probe(std::string_view name) {
    std::string probe;
    for (const char c : name) {
        if (c == ' ' || c == '\'') continue;
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII is lowered. The bytes of longer sequences are copied unchanged, so those
        // letters stay whole.
        probe += byte < 0x80 ? static_cast<char>(std::tolower(byte)) : c;
    }
    return probe;
}

}  // namespace

void SwearCheck::Describe(Schema<SwearCheck>& type) {
    type.Field("wordText", &SwearCheck::wordText)
        .Field("textField", &SwearCheck::textField)
        .Field("manager", &SwearCheck::manager)
        .Field("warning", &SwearCheck::warning)
        .Field("correct", &SwearCheck::correct)
        .Field("failed", &SwearCheck::failed)
        .Action("Check", &SwearCheck::Check);
}

void SwearCheck::OnEnable() {
    if (warning) warning->SetActive(false);
}

std::string SwearCheck::Fold(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        // The cap keeps a sequence cut off at the end of the text from reaching past it.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view letter = text.substr(at, length);
        at += length;
        if (length == 1) {
            folded += letter;
            continue;
        }
        // Each letter of the table is one sequence of strA, and one byte of strB.
        size_t index = 0;
        bool found = false;
        // Here `in` counts bytes and `index` counts letters: "Ç" begins at byte 14 of strA but is
        // letter 7, and strB[7] is "C". A letter added to one table needs its partner at the same
        // place in the other.
        for (size_t in = 0; in < strA.size(); ++index) {
            const size_t size = SequenceLength(static_cast<unsigned char>(strA[in]));
            if (strA.substr(in, size) == letter) {
                found = true;
                break;
            }
            in += size;
        }
        folded += found ? std::string_view(&strB[index], 1) : letter;
    }
    return folded;
}

std::vector<std::string> SwearCheck::ReadWords(std::string_view text) {
    std::vector<std::string> words;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Trimming also drops the "\r" of Windows line ends: "bad\r\n\nugly" gives "bad" and
        // "ugly".
        if (const std::string_view word = Trimmed(text.substr(start, end - start)); !word.empty())
            words.emplace_back(word);
        start = end + 1;
    }
    return words;
}

bool SwearCheck::IsForbidden(std::string_view name, const std::vector<std::string>& words) {
    const std::string probe = Probe(name);
    // A fragment counts anywhere in the name, so "bad" refuses "Badger" too. A list entry with a
    // capital, space or apostrophe could not match, as the probe holds none.
    return std::ranges::any_of(words, [&](const std::string& word) { return probe.find(word) != std::string::npos; });
}

void SwearCheck::Check() {
    // A flag rather than a test for an empty list, so that a list without words is not read again
    // at each check.
    if (!listRead_) {
        wordList = wordText ? ReadWords(wordText->text) : std::vector<std::string>();
        listRead_ = true;
    }
    const std::string folded = Fold(textField ? textField->Text : "");
    const std::string name(Trimmed(folded));
    if (IsForbidden(name, wordList)) {
        if (warning) warning->SetActive(true);
        failed.Invoke();
        return;
    }
    if (manager) manager->SavePlayerName(name);
    correct.Invoke();
}

}  // namespace hoplark
