/*
 * Splits a text into styled characters for the layout and the mesh. The text is decoded and
 * cleared of control characters first. With tags on, a single pass then keeps the open colors and
 * sizes on stacks and counts the depth of bold and italic, and stamps the innermost values on each
 * character it adds. Tags leave no character behind, except for a line break or an icon. What
 * cannot be read as a tag is added letter by letter.
 */
#include "engine/ui/text/RichText.h"

#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr size_t kLongestTag = 64;
constexpr float kLargestScale = 20;

/// For the everyday names that the palette lacks.
constexpr std::pair<std::string_view, std::string_view> kCommonColors[] = {
    {"red", "#E8352E"},  {"green", "#2FA83C"},   {"blue", "#2A6BE0"},   {"yellow", "#FFE135"},
    {"cyan", "#22D8EE"}, {"magenta", "#E83CD8"}, {"purple", "#8A3CD0"}, {"brown", "#8A5533"},
    {"grey", "#808080"}, {"gray", "#808080"},    {"silver", "#C0C0C0"}, {"gold", "#FFC531"}};

std::optional<Color> ColorNamed(const std::string& text) {
    const std::string name = Strings::Lower(text);
    // The content goes first, so it can give a name such as red a color of its own.
    if (const auto color = Content::Current().ParseColor(name)) return color;
    for (const auto& [common, hex] : kCommonColors) {
        if (name == common) return Content::Current().ParseColor(hex);
    }
    return std::nullopt;
}

class RichTextParser {
public:
    explicit RichTextParser(float size) : size_(size) {}

    std::vector<StyledCharacter> Parse(std::u32string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            // The distance from the opening bracket to the closing one, looked for within
            // kLongestTag characters so that a stray bracket does not search the whole text. For a
            // bold tag it is 2: one letter lies between, and adding 2 to i lands on the closing
            // bracket, which the loop then steps over.
            const size_t length = text[i] == '<' ? text.substr(i, kLongestTag).find('>') : text.npos;
            if (length != text.npos && ApplyTag(Strings::ToUtf8(text.substr(i + 1, length - 1)))) {
                i += length;
            } else {
                Add(text[i]);
            }
        }
        return std::move(characters_);
    }

private:
    void Add(char32_t code) {
        const auto tint = tints_.empty() ? std::nullopt : std::optional(tints_.back());
        characters_.push_back({code, scales_.empty() ? 1 : scales_.back(), tint, bold_ > 0, italic_ > 0});
    }

    bool ApplyTag(const std::string& tag) {
        const size_t equals = tag.find('=');
        const std::string name = Strings::Lower(tag.substr(0, equals));
        if (equals != tag.npos) return Open(name, Strings::Replace(tag.substr(equals + 1), "\"", ""));
        if (name == "b" || name == "i") {
            ++(name == "b" ? bold_ : italic_);
        } else if (name == "/b" || name == "/i") {
            int& depth = name == "/b" ? bold_ : italic_;
            // A closing tag with nothing to close still vanishes from the text, but must not take
            // the depth below 0, or it would cancel the next opening one.
            depth = std::max(0, depth - 1);
        } else if (name == "/color") {
            if (!tints_.empty()) tints_.pop_back();
        } else if (name == "/size") {
            if (!scales_.empty()) scales_.pop_back();
        } else if (name == "br") {
            Add('\n');
        } else {
            return false;
        }
        return true;
    }

    bool Open(const std::string& name, const std::string& value) {
        if (name == "color") return OpenColor(value);
        if (name == "size") return OpenSize(value);
        return name == "icon" && AddIcon(value);
    }

    bool OpenColor(const std::string& value) {
        const auto color = ColorNamed(value);
        if (color) tints_.push_back(*color);
        return color.has_value();
    }

    bool OpenSize(std::string_view value) {
        const bool percent = value.ends_with('%');
        const auto number = Strings::Parse<float>(value.substr(0, value.size() - percent));
        if (!number || !(*number > 0)) return false;
        // Either form becomes a share of the label's size: in a label of 50, a value of 40 gives
        // 0.8 and 150% gives 1.5. Nested sizes therefore replace each other and do not multiply.
        scales_.push_back(std::min(*number / (percent ? 100 : size_), kLargestScale));
        return true;
    }

    bool AddIcon(const std::string& name) {
        const std::string picture = "icons/" + name;
        if (!Content::Current().Exists("pictures/" + picture + ".png")) return false;
        // Code 0 cannot come from the text, since Characters drops it. The icon takes its scale
        // from the open tags and counts as one character.
        Add(0);
        characters_.back().Icon = Content::Current().Get<Texture>(picture);
        return true;
    }

    float size_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> tints_;
    std::vector<float> scales_;
    std::vector<StyledCharacter> characters_;
};

std::u32string Characters(std::string_view text) {
    std::u32string characters = Strings::Characters(text);
    // Tabs must become blanks before the next step, which would drop them. That step also turns a
    // carriage return with a line feed into a single line break.
    std::ranges::replace(characters, U'\t', U' ');
    std::erase_if(characters, [](char32_t code) { return code < ' ' && code != '\n'; });
    return characters;
}

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float size) {
    return RichTextParser(size).Parse(Characters(text));
}

std::vector<StyledCharacter> ParsePlainText(std::string_view text) {
    std::vector<StyledCharacter> characters;
    for (const char32_t code : Characters(text)) characters.push_back({code});
    return characters;
}

std::string Spelled(std::span<const StyledCharacter> characters) {
    std::u32string letters;
    for (const StyledCharacter& character : characters) {
        if (!character.Icon) letters += character.Code;
    }
    return Strings::ToUtf8(letters);
}

}  // namespace hoplark
