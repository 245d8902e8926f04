/*
 * Turns a configuration value into level text, either the value itself or the contents of the file
 * it names.
 */
#include "minigame/court/LevelText.h"

#include <fmt/format.h>

namespace hoplark {

Asset<LevelText> LevelText::Load(const Value& source) {
    const std::string& written = source.Text();
    if (written.find_first_of("<\n") != std::string::npos) return std::make_shared<LevelText>(LevelText{written});
    Content& content = Content::Current();
    // The order matters when both files exist: the .xml one wins.
    for (const char* ending : {".xml", ".txt"}) {
        const std::string file = fmt::format("levels/{}{}", written, ending);
        if (content.Exists(file)) return std::make_shared<LevelText>(LevelText{content.ReadFile(file)});
    }
    source.Fail(fmt::format("unknown level '{}'", written));
}

}  // namespace hoplark
