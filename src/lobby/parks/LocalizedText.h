#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

struct HoplarkLocation;

/// A text about the park the player is at: "@Location", "@Town", "@Address" and "@Phone" in `text` become its name,
/// town, address and phone number once the park is known. They stay empty while the player has no home park.
class LocalizedText : public DebugBehaviour {
public:
    std::string text;  ///< "\n" in it, as two characters, breaks the line
    bool toUpperCase = false;

    static void Describe(Schema<LocalizedText>& type);

    void OnEnable() override;

    /// What `text` says of this park.
    static std::string Fill(std::string text, const HoplarkLocation& park, bool hasHomeBase, bool toUpperCase);

private:
    Routine FillOnceKnown();

    bool done = false;
};

}  // namespace hoplark
