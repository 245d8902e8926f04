#pragma once

#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {

/// Marks the one node that stands for play over the network. It does nothing else.
class NetworkPlayManager : public SingletonBehaviour<NetworkPlayManager> {};

}  // namespace hoplark
