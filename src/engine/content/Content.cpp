/*
 * Finds content files, parses them and caches the results at two levels. Document keeps the YAML
 * as written, while Cached keeps finished assets. Resolve sits between them: it turns a name into
 * a document and expands it anew on each call, with the switches as they are then. Files given in
 * memory come before those on disk, and among the folders the first match wins.
 */
#include "engine/content/Content.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "engine/content/Expand.h"
#include "platform/Strings.h"

namespace hoplark {
namespace fs = std::filesystem;
namespace {

Content* gCurrent = nullptr;
constexpr const char* kSwitchesFile = "switches.yaml";

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Eight hex digits fill the 32 bits exactly, so the parse cannot overflow; a stray character
    // stops it before the end and is refused.
    uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits get an opaque alpha: "#FF8000" becomes FF8000FF, which gives red 1, green
    // 128/255, blue 0 and alpha 1.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

// Libraries nest: each remembers the one it replaced and puts it back when destroyed, so they must
// be destroyed in the reverse order of their making.
Content::Content(std::vector<fs::path> folders)
    : folders_(std::move(folders)), previous_(std::exchange(gCurrent, this)) {}

Content::~Content() {
    gCurrent = previous_;
}

Content& Content::Current() {
    if (!gCurrent) throw std::logic_error("content is asked for while no library is open");
    return *gCurrent;
}

std::vector<fs::path> Content::InstalledFolders() {
    // A program at /opt/game/bin/game has /opt/game as its home. The link in /proc is specific to
    // Linux.
    const fs::path home = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return {home / "content", home / "generated"};
}

void Content::Provide(const std::string& file, std::string bytes) {
    provided_[file] = std::move(bytes);
    // Drops the parsed copy so that the new bytes are read on the next Document call. Assets
    // already loaded stay as they are.
    documents_.erase(file);
}

bool Content::Exists(const std::string& file) const {
    return documents_.contains(file) || provided_.contains(file) || Locate(file);
}

std::optional<fs::path> Content::Locate(const std::string& file) const {
    // Normalising first folds inner steps: "a/../b" becomes "b" and is accepted, while "a/../../b"
    // becomes "../b" and is refused.
    const fs::path relative = fs::path(file).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    for (const fs::path& folder : folders_) {
        // With an error code, a path that cannot be examined counts as not found in this folder
        // instead of throwing.
        std::error_code unreadable;
        if (fs::is_regular_file(folder / relative, unreadable)) return folder / relative;
    }
    return std::nullopt;
}

std::string Content::ReadFile(const std::string& file) const {
    if (const auto found = provided_.find(file); found != provided_.end()) return found->second;
    // A file that was not found gives an empty path, which fails to open and so ends in the same
    // error as an unreadable one.
    const std::ifstream stream(Locate(file).value_or(fs::path()), std::ios::binary);
    if (!stream) throw ContentError(fmt::format("cannot read the content file '{}'", file));
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

std::vector<std::string> Content::List(const std::string& folder, std::string_view ending) const {
    // The set both sorts and merges, so a file present in memory and in several folders is listed
    // once.
    std::set<std::string> names;
    const auto consider = [&](const std::string& name) {
        if (name.ends_with(ending)) names.insert(name.substr(0, name.size() - ending.size()));
    };
    for (const auto& [file, bytes] : provided_) {
        if (file.starts_with(folder + "/")) consider(file.substr(folder.size() + 1));
    }
    for (const fs::path& root : folders_) {
        // A root without this folder yields an empty iteration rather than an exception.
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file()) consider(entry.path().lexically_relative(root / folder).string());
        }
    }
    return {names.begin(), names.end()};
}

Value Content::Document(const std::string& file) {
    if (const auto found = documents_.find(file); found != documents_.end()) return found->second;
    // The right side is evaluated before the entry is made, so a failed read or parse leaves
    // nothing behind that Exists would take for a file.
    return documents_[file] = Value::Parse(ReadFile(file), file);
}

Value Content::Resolve(const Value& source, std::string_view folder, std::string_view what) {
    const bool withArguments = source.IsMap() && source["use"];
    // A map without "use" is a document written in place and goes back unexpanded.
    if (!source.IsScalar() && !withArguments) return source;
    if (withArguments) source.AllowOnly({"use", "with"});

    const Value name = withArguments ? source["use"] : source;
    const std::string file = fmt::format("{}/{}.yaml", folder, name.Text());
    if (!Exists(file)) name.Fail(fmt::format("unknown {} '{}'", what, name.Text()));
    return Expand(Document(file), withArguments ? source["with"] : Value(), Switches());
}

void Content::SetSwitch(const std::string& name, bool on) {
    if (!Switches()[name]) throw ContentError(fmt::format("switches.yaml has no switch '{}'", name));
    switchesSet_[name] = on;
}

Value Content::Switches() {
    if (!Exists(kSwitchesFile)) return {};
    Value switches = Document(kSwitchesFile);
    // Overrides are laid over the file's values on each call, so they also outlast a switches.yaml
    // that is provided later.
    for (const auto& [name, on] : switchesSet_) switches = switches.With(name, Value(on ? "true" : "false"));
    return switches;
}

std::shared_ptr<void> Content::Cached(std::type_index type, const Value& source,
                                      const std::function<std::shared_ptr<void>()>& load) {
    // The type is part of the key, so one name can stand for a mesh and a picture; this is also
    // what makes the cast in Get valid. Inline descriptions share an asset when their dumps are
    // equal.
    std::pair key(type, source.IsScalar() ? source.Text() : source.Dump());
    if (const auto found = assets_.find(key); found != assets_.end()) return found->second;
    // A load that throws stores nothing, so the next request tries again.
    return assets_.emplace(std::move(key), load()).first->second;
}

std::optional<Color> Content::ParseColor(std::string_view text) {
    if (const size_t blank = text.find(' '); blank != std::string_view::npos && text.ends_with('%')) {
        const auto colour = ParseColor(text.substr(0, blank));
        // For "navy 40%" the blank is at 4 and the size is 8, so two characters remain, "40",
        // giving an alpha of 0.4.
        const auto percent = Strings::Parse<float>(text.substr(blank + 1, text.size() - blank - 2));
        if (!colour || !percent) return std::nullopt;
        return colour->WithAlpha(*percent / 100);
    }
    const Value named = text.starts_with('#') ? Value() : Document("palette.yaml")[text];
    // A palette entry must itself be a hex colour, as it is not looked up again. An unknown name
    // has no leading # and gives nullopt.
    return ParseHexColor(named ? std::string_view(named.Text()) : text);
}

}  // namespace hoplark
