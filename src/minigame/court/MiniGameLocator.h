#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// Marks where a court stands in a hall that game scenes share. Its pose is the court's, and its node's name says which
/// game it is for; the court moves onto it and then removes it.
class MiniGameLocator : public DebugBehaviour {
public:
    static void Describe(Schema<MiniGameLocator>& type);
};

}  // namespace hoplark
