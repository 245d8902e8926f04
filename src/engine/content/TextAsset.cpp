/*
 * Loads a text file named by a content value, and checks that it exists first so a wrong name is
 * reported where it was written.
 */
#include "engine/content/TextAsset.h"

#include <fmt/format.h>

namespace hoplark {

Asset<TextAsset> TextAsset::Load(const Value& source) {
    const std::string file = fmt::format("text/{}.txt", source.Text());
    Content& content = Content::Current();
    if (!content.Exists(file)) source.Fail(fmt::format("unknown text '{}'", source.Text()));
    return std::make_shared<TextAsset>(TextAsset{content.ReadFile(file)});
}

}  // namespace hoplark
