#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/Value.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class Node;
struct ValueType;

/// Where a value is being read.
struct ReadContext {
    Node* node = nullptr;  ///< paths to other nodes start here
    /// Checks to run when every field of the scene has been set; null outside the loader.
    std::vector<std::function<void()>>* lateChecks = nullptr;
};

/// From the objects that were copied to their copies.
using RefMap = std::unordered_map<const SceneObject*, SceneObject*>;

/// The way from an object or a value to one of its parts.
struct FieldAccess {
    const ValueType* type = nullptr;
    /// Null when the part is not there, such as an item beyond the end of a list.
    std::function<void*(void* whole)> locate;
};

/// What the engine can do with a field or an argument without knowing its C++ type. Made from a `Codec`.
struct ValueType {
    std::shared_ptr<void> (*create)();
    void (*assign)(void* to, const void* from);
    void (*read)(const Value& value, void* into, const ReadContext& context);
    /// Null unless the type holds references.
    void (*remap)(void* value, const RefMap& copies);
    /// Null unless the type has parts, such as a record's fields or a vector's "x".
    std::optional<FieldAccess> (*part)(std::string_view name);

    /// How many numbers animation can blend the type as, at most four; 0 for a type that can only jump.
    int numbers;
    void (*getNumbers)(const void* value, float* numbers);
    void (*setNumbers)(void* value, const float* numbers);
};

}  // namespace hoplark
