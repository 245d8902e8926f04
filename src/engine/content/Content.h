#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "engine/content/Value.h"
#include "engine/math/Color.h"

namespace hoplark {

/// Something loaded from content and shared by all who name it: a mesh, a picture, a clip, a sound. A class becomes an
/// asset by having `static Asset<T> Load(const Value& source)`, where `source` is its name or its inline description.
template <class T>
using Asset = std::shared_ptr<T>;

/// The game's packaged files: finds them, reads each once, and keeps what was made from them.
/// Names are relative to the content folder, as in "scenes/Lobby.yaml". For the main thread.
class Content {
public:
    /// The first folder that has a file wins. The newest library is the current one.
    explicit Content(std::vector<std::filesystem::path> folders = InstalledFolders());
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    static Content& Current();
    /// The hand-written and the generated content, found from the program's own path.
    static std::vector<std::filesystem::path> InstalledFolders();

    /// Adds a file that exists only in memory. Tests write their scenes this way.
    void Provide(const std::string& file, std::string bytes);

    bool Exists(const std::string& file) const;
    /// Where the file lies on disk. A name that leads out of the content is never found.
    std::optional<std::filesystem::path> Locate(const std::string& file) const;
    std::string ReadFile(const std::string& file) const;
    /// The names of the files below `folder` that have this ending, sorted, without folder and ending.
    std::vector<std::string> List(const std::string& folder, std::string_view ending) const;

    /// A YAML file as it was written.
    Value Document(const std::string& file);
    /// The expanded document that `source` stands for: the name of a file in `folder`, `{use: name, with: arguments}`,
    /// or the document itself, written in place. `what` is for the error, as in "unknown model 'Chair'".
    Value Resolve(const Value& source, std::string_view folder, std::string_view what);

    /// The asset that `source` stands for, loaded on first use.
    template <class T>
    Asset<T> Get(const Value& source) {
        return std::static_pointer_cast<T>(Cached(typeid(T), source, [&] { return T::Load(source); }));
    }
    template <class T>
    Asset<T> Get(std::string name) {
        return Get<T>(Value(std::move(name)));
    }
    /// Lets go of every asset, which must happen while the devices that hold their data still exist.
    void ReleaseAssets() { assets_.clear(); }

    /// The switches of this run, which every content file may read as `$name`: those of switches.yaml with their
    /// defaults, as changed here. A name that switches.yaml does not have throws ContentError.
    void SetSwitch(const std::string& name, bool on);
    Value Switches();

    /// Reads a name from palette.yaml, "#RRGGBB" or "#RRGGBBAA", with an optional opacity as in "navy 40%".
    std::optional<Color> ParseColor(std::string_view text);

private:
    std::shared_ptr<void> Cached(std::type_index type, const Value& source,
                                 const std::function<std::shared_ptr<void>()>& load);

    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::string> provided_;
    std::map<std::string, bool> switchesSet_;
    std::unordered_map<std::string, Value> documents_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    Content* previous_;
};

}  // namespace hoplark
