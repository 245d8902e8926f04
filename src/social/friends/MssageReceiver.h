#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// Hears the contacts bridge, by message name, on the node that the bridge addresses, and passes its news to the
/// address book.
class MssageReceiver : public DebugBehaviour {
public:
    static void Describe(Schema<MssageReceiver>& type);

    /// The contact's index as decimal text; an empty or malformed text fetches nothing.
    void OnContactReady(const std::string& index);
    void OnInitializeDone(const std::string& ignored);
    void OnInitializeFail(const std::string& message);
    void Log(const std::string& text);
    void Error(const std::string& text);
};

}  // namespace hoplark
