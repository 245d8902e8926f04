/*
 * Loads the content folder into memory, turning YAML into `Json` and handing parts of it to the
 * rule classes. The tuning documents are gathered by name first, because prices, rewards, levels,
 * missions and achievements are then looked up among them. Most other files may be absent, which
 * leaves their member empty. Errors from the YAML parser are rethrown with file and line. A
 * backend's own playlists can be laid over the result afterwards.
 */
#include "server/ServerContent.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "backend/protocol/DatabaseObjectId.h"
#include "engine/content/Content.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/InstallationSettings.h"
#include "progression/rules/QuestList.h"

namespace hoplark {
namespace {

// Only true and false get a type of their own; a number stays text, so 5 becomes "5". yaml-cpp
// tags a quoted scalar "!", which keeps a quoted "true" as text. An empty value is neither scalar,
// sequence nor map, and gives a default-constructed `Json`.
Json ToJson(const YAML::Node& node) {
    if (node.IsScalar()) {
        const bool quoted = node.Tag() == "!";
        const std::string& text = node.Scalar();
        return !quoted && (text == "true" || text == "false") ? Json(text == "true") : Json(text);
    }
    Json json;
    if (node.IsSequence()) {
        json = Json::Array();
        for (const auto& item : node) json.Add(ToJson(item));
    } else if (node.IsMap()) {
        json = Json::Object();
        for (const auto& member : node) {
            // yaml-cpp keeps both members when a key is repeated, so without this check one could
            // displace the other unnoticed.
            if (json.Has(member.first.Scalar())) throw YAML::Exception(member.first.Mark(), "this name is given twice");
            json.Set(member.first.Scalar(), ToJson(member.second));
        }
    }
    return json;
}

Json ReadMap(const std::filesystem::path& file) {
    try {
        const YAML::Node root = YAML::Load(Files::Read(file));
        if (!root.IsMap()) throw YAML::Exception(YAML::Mark(), "expected 'name: value'");
        return ToJson(root);
    } catch (const YAML::Exception& error) {
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), error.mark.line + 1, error.msg));
    }
}

// The digest is taken before "_id" is set, so it covers only the content: an unchanged document
// keeps its id across restarts, and an edited one gets a new id. The cut is made in bytes, before
// the conversion to hex, so the id has two characters for each of the `kBytes`.
Json WithId(Json document) {
    const std::string id = Crypto::ToHex(Crypto::Sha256(document.Write()).substr(0, DatabaseObjectId::kBytes));
    return document.Set("_id", id);
}

/// They are drawn under content/pictures/gameimages, and rendered beside the content folder.
std::map<std::string, std::string> ReadPictures(const std::filesystem::path& serverFolder) {
    // From /opt/app/content/server this gives /opt/app/generated/pictures. The folder must come
    // without a trailing slash, or the first `parent_path` would remove just that slash.
    const std::filesystem::path rendered = serverFolder.parent_path().parent_path() / "generated" / "pictures";
    std::map<std::string, std::string> pictures;
    std::error_code missing;
    // With the error code, a folder that is not there gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(rendered / "gameimages", missing)) {
        if (entry.path().extension() != ".png") continue;
        // The path is taken relative to `rendered`, not to the folder being walked, so that the
        // key keeps its first part: gameimages/a/b.png becomes "/gameimages/a/b.png".
        pictures["/" + entry.path().lexically_relative(rendered).string()] = Files::Read(entry.path());
    }
    return pictures;
}

/// Rendered from content/films beside the pictures; none while they are not built.
std::map<std::string, std::string> ReadFilms(const std::filesystem::path& serverFolder) {
    const std::filesystem::path rendered = serverFolder.parent_path().parent_path() / "generated" / "films";
    std::map<std::string, std::string> films;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(rendered, missing)) {
        // The key drops the extension: intro.mp4 is stored as "intro". Subfolders are not
        // searched.
        if (entry.path().extension() == ".mp4") films[entry.path().stem().string()] = Files::Read(entry.path());
    }
    return films;
}

std::optional<VaultGift> ReadNewcomerGift(const std::filesystem::path& file) {
    if (!Files::Exists(file)) return std::nullopt;
    const Json document = ReadMap(file);
    VaultGift gift;
    try {
        gift.contents.fromJSON(document["contents"]);
    } catch (const JsonError& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
    gift.message = document["message"].AsText();
    return gift;
}

/// Each quest's id is its key; a file that is missing offers none.
void ReadQuests(const std::filesystem::path& file, ServerContent& content) {
    if (!Files::Exists(file)) return;
    const Json definitions = ReadMap(file);
    for (const auto& [id, definition] : definitions.Members()) {
        try {
            Json element = definition;
            element.Set("_id", id);
            const QuestDefinition read = QuestDefinition::Read(element);
            // The same id must find a quest in both maps, so a key that reads back differently is
            // refused. Throwing `JsonError` here lets the handler below add the file and the quest
            // to the message.
            if (read.id != id) throw JsonError("the id must be in lower case");
            content.quests.emplace(id, read.info);
            content.questDefinitions.emplace(id, std::move(element));
        } catch (const JsonError& error) {
            throw std::runtime_error(fmt::format("{}: quest '{}': {}", file.string(), id, error.what()));
        }
    }
}

ProductCatalogue ReadProducts(const std::filesystem::path& serverFolder) {
    const Content content({serverFolder.parent_path()});
    return ProductCatalogue::Load(content);
}

}  // namespace

ServerContent::ServerContent(const std::filesystem::path& folder)
    : welcome(ReadMap(folder / "welcome.yaml")),
      world(std::filesystem::exists(folder / "world.yaml") ? ReadMap(folder / "world.yaml") : Json::Object()),
      products(ReadProducts(folder)),
      pictures(ReadPictures(folder)),
      films(ReadFilms(folder)) {
    // This loop must come before the lookups below, which search `tuning` and leave their member
    // as it was when a document is absent.
    for (const std::string& fileName : Files::List(folder / "tuning")) {
        if (!fileName.ends_with(".yaml")) continue;
        const std::filesystem::path file = folder / "tuning" / fileName;
        const Json documents = ReadMap(file);
        for (const auto& [name, document] : documents.Members()) {
            if (!document.IsObject())
                throw std::runtime_error(fmt::format("{}: '{}' must be a map", file.string(), name));
            // `emplace` does not overwrite; it reports false for a name that is taken. Repeats
            // within one file have already been refused by `ToJson`, so a clash here comes from
            // two files.
            if (!tuning.emplace(name, WithId(document)).second) {
                throw std::runtime_error(fmt::format("{}: '{}' is in another file too", file.string(), name));
            }
        }
    }
    ReadPrices();
    newcomerGift = ReadNewcomerGift(folder / "newcomer.yaml");
    // The reader asks for documents by name and gets null for one that does not exist. The
    // pointers lead into `tuning`, whose elements stay in place when others are added.
    rewards.Read([this](const std::string& name) {
        const auto document = tuning.find(name);
        return document == tuning.end() ? nullptr : &document->second;
    });
    if (const auto document = tuning.find("exptable"); document != tuning.end()) exptable.fromJSON(document->second);
    if (const auto document = tuning.find("leveltable"); document != tuning.end()) levels.FromJSON(document->second);
    if (const auto document = tuning.find("vendorset"); document != tuning.end()) vendor.Read(document->second);
    // Without the file this stays default-constructed, unlike the maps below, which become empty
    // objects; `SeedCards` tests for null before seeding.
    if (Files::Exists(folder / "cards.yaml")) cards = ReadMap(folder / "cards.yaml");
    tweets = Files::Exists(folder / "tweets.yaml") ? ReadMap(folder / "tweets.yaml") : Json::Object();
    feeds = Files::Exists(folder / "feeds.yaml") ? ReadMap(folder / "feeds.yaml") : Json::Object();
    pageFeed = Files::Exists(folder / "pagefeed.yaml") ? ReadMap(folder / "pagefeed.yaml") : Json::Object();
    playlists = Files::Exists(folder / "playlists.yaml") ? ReadMap(folder / "playlists.yaml") : Json::Object();
    if (const auto config = tuning.find("questconfig"); config != tuning.end()) {
        questConfig.FromJSON(config->second["counters"]);
    }
    if (const auto document = tuning.find("achievements"); document != tuning.end()) {
        achievements = AchievementRules::Read(document->second).achievements;
    }
    if (const auto document = tuning.find("missions"); document != tuning.end()) {
        try {
            missions = MissionTuning::Read(document->second);
        } catch (const JsonError& error) {
            throw std::runtime_error(fmt::format("The tuning of the missions is broken: {}", error.what()));
        }
    }
    ReadQuests(folder / "quests.yaml", *this);
}

// Call this only once `tuning` is filled. Either document may be absent, and its prices then keep
// their defaults.
void ServerContent::ReadPrices() {
    try {
        if (const auto found = tuning.find("store"); found != tuning.end()) store.Read(found->second);
        if (const auto found = tuning.find("tokenunlock"); found != tuning.end()) tokenPrices.Read(found->second);
    } catch (const JsonError& error) {
        throw std::runtime_error(fmt::format("The tuning of prices is broken: {}", error.what()));
    }
}

// The result refers to this same object, so move it into a new one within the same expression; a
// reference kept to a temporary would dangle. A list is replaced whole, not extended: with a: [x,
// y] in the content and a: [z] here, a ends as [z].
ServerContent&& ServerContent::WithPlayListsIn(const std::filesystem::path& dataFolder) && {
    const std::filesystem::path file = dataFolder / "playlists.yaml";
    if (!Files::Exists(file)) return std::move(*this);
    const Json own = ReadMap(file);
    for (const auto& [id, films] : own.Members()) {
        if (!films.IsArray())
            throw std::runtime_error(fmt::format("{}: '{}' must be a list of films", file.string(), id));
        playlists.Set(id, films);
    }
    return std::move(*this);
}

std::filesystem::path ServerContent::InstalledFolder() {
    return InstallationSettings::InstalledDefaults().parent_path() / "server";
}

}  // namespace hoplark
