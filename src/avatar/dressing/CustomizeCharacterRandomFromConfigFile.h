#pragma once

#include <map>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// Dresses one of a crowd in a look drawn from a file that has one customisation XML on each line.
class CustomizeCharacterRandomFromConfigFile : public DebugBehaviour {
public:
    bool MinimizeNLings = true;  ///< draw among the looks that are least used so far
    std::string CommentString = "//";
    std::string ConfigFile;   ///< in the content, such as "looks/Visitors.txt"
    Ref<Node> CharacterRoot;  ///< this node if empty

    static void Describe(Schema<CustomizeCharacterRandomFromConfigFile>& type);

    void CheckContent(const Value& fields) override;
    void OnStart() override { Start(Dress()); }

private:
    /// How often each line of each file has been drawn. A world's service.
    struct Histogram {
        std::map<std::string, std::vector<int>> countsByFile;
    };

    Routine Dress();
    std::vector<std::string> RelevantLines(std::string_view text) const;
    int PickLine(int lineCount) const;
};

}  // namespace hoplark
