#pragma once

namespace hoplark {

/// An outside account that a profile can be linked to. The values are bits of `VarointData::Auth`.
enum class AuthSource { None = 0, Google = 1 };

}  // namespace hoplark
