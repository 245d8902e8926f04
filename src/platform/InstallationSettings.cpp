/*
 * Keeps settings as texts in one map and parses them when asked. The constructor fills the map
 * from the defaults file, then overwrites entries from the folder's file and last from the
 * assignments. Only the defaults can add a name, since later changes pass through `Known`, which
 * throws for a name it does not find. The typed getters start from `Text`, which copies under the
 * lock, so parsing happens outside it and an unfit value shows only when it is read.
 */
#include "platform/InstallationSettings.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/Files.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

Values ReadValues(const std::string& yaml, const std::filesystem::path& file) {
    // Only the place is reported, never the text found there, which may be a secret. The mark
    // counts lines from 0, so 4 is shown as 5.
    const auto mistake = [&](const YAML::Mark& mark) {
        return std::runtime_error(fmt::format("{}:{}: expected 'name: value'", file.string(), mark.line + 1));
    };
    try {
        const YAML::Node root = YAML::Load(yaml);
        // An empty file loads as null and gives no values.
        if (!root.IsNull() && !root.IsMap()) throw mistake(root.Mark());
        Values values;
        for (const auto& entry : root) {
            if (!entry.second.IsNull() && !entry.second.IsScalar()) throw mistake(entry.first.Mark());
            values[entry.first.Scalar()] = entry.second.Scalar();
        }
        return values;
    } catch (const YAML::Exception& error) {
        throw mistake(error.mark);
    }
}

// Uses `find` rather than the map's `[]`, which would add a mistyped name instead of refusing it.
auto& Known(auto& values, std::string_view name, std::string_view where = {}) {
    const auto entry = values.find(name);
    if (entry != values.end()) return entry->second;
    throw std::runtime_error(fmt::format("unknown setting '{}'{}; content/settings.yaml lists them all", name, where));
}

template <class T>
T Expect(std::optional<T> value, std::string_view name, std::string_view kind) {
    if (!value) throw std::runtime_error(fmt::format("the setting '{}' must be {}", name, kind));
    return *value;
}

}  // namespace

InstallationSettings::InstallationSettings(const std::filesystem::path& folder,
                                           const std::vector<std::string>& assignments,
                                           const std::filesystem::path& defaultsFile)
    : values_(ReadValues(Files::Read(defaultsFile), defaultsFile)) {
    const std::filesystem::path file = folder / "settings.yaml";
    for (const auto& [name, value] : ReadValues(Files::ReadIfPresent(file).value_or(""), file)) {
        Known(values_, name, " in " + file.string()) = value;
    }
    for (const std::string& assignment : assignments) {
        // The first sign divides, so 'a=b=c' sets 'a' to 'b=c', and 'a=' sets an empty text.
        const size_t sign = assignment.find('=');
        if (sign == assignment.npos) throw std::runtime_error("--set takes NAME=VALUE");
        Set(assignment.substr(0, sign), assignment.substr(sign + 1));
    }
}

std::filesystem::path InstallationSettings::InstalledDefaults() {
    // A program at /opt/x/bin/game leads to /opt/x/content/settings.yaml.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content/settings.yaml";
}

void InstallationSettings::Set(std::string_view name, std::string value) {
    const std::scoped_lock lock(mutex_);
    Known(values_, name) = std::move(value);
}

std::string InstallationSettings::Text(std::string_view name) const {
    const std::scoped_lock lock(mutex_);
    return Known(values_, name);
}

int64_t InstallationSettings::Integer(std::string_view name) const {
    return Expect(Strings::Parse<int64_t>(Text(name)), name, "a whole number");
}

double InstallationSettings::Number(std::string_view name) const {
    return Expect(Strings::Parse<double>(Text(name)), name, "a number");
}

bool InstallationSettings::Flag(std::string_view name) const {
    const std::string text = Strings::Lower(Text(name));
    return Expect(text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt, name,
                  "true or false");
}

std::vector<std::string> InstallationSettings::Words(std::string_view name) const {
    std::vector<std::string> words = Strings::Split(Text(name), ' ');
    // Two spaces in a row would otherwise give an empty word between them.
    std::erase(words, std::string());
    return words;
}

}  // namespace hoplark
