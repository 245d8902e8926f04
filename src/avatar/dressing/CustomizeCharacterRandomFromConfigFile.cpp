/*
 * Dresses a character in one line drawn from a text file. The file is split into usable lines, one
 * is picked at random or among the least used, and its text goes to the customizer once that is
 * ready. The use counts belong to the world, so characters that share a file also share them.
 */
#include "avatar/dressing/CustomizeCharacterRandomFromConfigFile.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/math/Random.h"
#include "platform/Strings.h"

namespace hoplark {

void CustomizeCharacterRandomFromConfigFile::Describe(Schema<CustomizeCharacterRandomFromConfigFile>& type) {
    using Self = CustomizeCharacterRandomFromConfigFile;
    type.Base<DebugBehaviour>()
        .Field("MinimizeNLings", &Self::MinimizeNLings)
        .Field("CommentString", &Self::CommentString)
        .Field("ConfigFile", &Self::ConfigFile)
        .Field("CharacterRoot", &Self::CharacterRoot);
}

void CustomizeCharacterRandomFromConfigFile::CheckContent(const Value& fields) {
    if (ConfigFile.empty() || Content::Current().Exists(ConfigFile)) return;
    fields.Fail(fmt::format("unknown file '{}'", ConfigFile));
}

Routine CustomizeCharacterRandomFromConfigFile::Dress() {
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) co_return;
    if (ConfigFile.empty()) co_return DebugLogError("Please fill in the ConfigFile asset");
    const std::string text = Content::Current().ReadFile(ConfigFile);
    if (text.empty()) co_return DebugLogError("The ConfigFile <" + ConfigFile + "> does not contain any text!");
    const std::vector<std::string> lines = RelevantLines(text);
    if (lines.empty()) co_return DebugLogError("The picked line is empty");

    // The draw is made and counted before the wait below, so characters that start together
    // already see each other's picks.
    const std::string& line = lines[PickLine(static_cast<int>(lines.size()))];
    if (!CharacterRoot) CharacterRoot = Owner();
    DebugLog("Configuring NPC <" + CharacterRoot->Name() + "> with settings : " + line);
    // The line names products, which cannot be found before the table has loaded.
    co_await Until([&customizer] { return customizer->IsReady(); });
    customizer->RequestCustomization(line, CharacterRoot);
}

std::vector<std::string> CustomizeCharacterRandomFromConfigFile::RelevantLines(std::string_view text) const {
    std::vector<std::string> lines;
    // Turning "\r" into "\n" copes with each style of line ending: "a\r\nb" gives "a", "" and "b",
    // and the blank is dropped below.
    for (const std::string& piece : Strings::Split(Strings::Replace(text, "\r", "\n"), '\n')) {
        const std::string_view line = Strings::Trim(piece);
        if (!line.empty() && !line.starts_with(CommentString)) lines.emplace_back(line);
    }
    return lines;
}

int CustomizeCharacterRandomFromConfigFile::PickLine(int lineCount) const {
    if (!MinimizeNLings) return Dice().Range(0, lineCount);
    std::vector<int>& counts = World::Current().Service<Histogram>().countsByFile[ConfigFile];
    // Keeps earlier counts and starts new lines at 0.
    counts.resize(lineCount);
    const int fewest = std::ranges::min(counts);
    std::vector<int> leastUsed;
    for (int line = 0; line < lineCount; ++line) {
        if (counts[line] == fewest) leastUsed.push_back(line);
    }
    const int picked = leastUsed[Dice().Range(0, static_cast<int>(leastUsed.size()))];
    ++counts[picked];
    return picked;
}

}  // namespace hoplark
