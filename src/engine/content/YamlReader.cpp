/*
 * Parses YAML text with the library and copies its tree, node by node, into values that know their
 * place. Read and its two helpers call each other down the tree, and Parse turns the library's
 * errors into ContentError, so callers meet one type of exception.
 */
#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/content/Value.h"

namespace hoplark {

/// Turns the YAML library's tree into values that remember their file and line.
class YamlReader {
public:
    explicit YamlReader(const std::string& file) : file_(Intern(file)) {}

    Value Read(const YAML::Node& node, int line) const {
        // The With methods copy the place of `here` into their result. A null node is returned as
        // this empty value, still with its line.
        Value here;
        here.file_ = file_;
        here.line_ = line;
        if (node.IsScalar()) return here.WithText(node.Scalar());
        if (node.IsSequence()) return here.WithItems(ReadItems(node));
        if (node.IsMap()) return here.WithMembers(ReadMembers(node));
        return here;
    }

private:
    static const std::string* Intern(const std::string& file) {
        // Values keep a bare pointer to the file name. A set never moves its elements and this one
        // lasts until the program ends, so the pointers stay valid; the lock guards insertions
        // from several threads.
        static std::mutex mutex;
        static std::set<std::string> files;
        const std::scoped_lock lock(mutex);
        return &*files.insert(file).first;
    }

    std::vector<Value> ReadItems(const YAML::Node& list) const {
        std::vector<Value> items;
        // The library counts lines from 0 and people from 1.
        for (const YAML::Node& item : list) items.push_back(Read(item, item.Mark().line + 1));
        return items;
    }

    /// A member counts as written on the line of its key, which is where a reader looks for it.
    std::vector<Value::Member> ReadMembers(const YAML::Node& map) const {
        std::vector<Value::Member> members;
        for (const auto& pair : map) {
            Value::Member member{pair.first.Scalar(), Read(pair.second, pair.first.Mark().line + 1)};
            // Lookup by key returns the first match, so without this check a second member of the
            // same name would be silently ignored.
            if (std::ranges::count(members, member.key, &Value::Member::key) > 0) {
                member.value.Fail(fmt::format("'{}' is given twice", member.key));
            }
            members.push_back(std::move(member));
        }
        return members;
    }

    const std::string* file_;
};

Value Value::Parse(const std::string& yaml, const std::string& file) {
    try {
        return YamlReader(file).Read(YAML::Load(yaml), 1);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
    }
}

}  // namespace hoplark
