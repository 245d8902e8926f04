#include "engine/mesh/Mesh.h"

namespace hoplark {

Asset<Mesh> Mesh::Load(const Value& source) {
    Content::Current().Resolve(source, "models", "model");
    return std::make_shared<Mesh>();
}

}  // namespace hoplark
