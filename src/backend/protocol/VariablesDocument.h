#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace hoplark {

/// A variable as the cache file and the backend's reply hold it.
struct StoredVariable {
    std::string name;
    std::string value;
    uint64_t timestamp = 0;
};

/// {"PlayerName": {"value": "Ada", "timestamp": "1747224000000"}, ...}
namespace VariablesDocument {

/// Throws `JsonError` if any part of it has another shape.
std::vector<StoredVariable> Read(const Json& document);
std::string Write(const std::vector<StoredVariable>& variables);

}  // namespace VariablesDocument
}  // namespace hoplark
