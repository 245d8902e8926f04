#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// Hides its object in the demo build, where it would lead nowhere (a way to the lobby, which the demo has not got).
/// It does its work once and then goes.
class DemoDisabler : public Component {
public:
    static void Describe(Schema<DemoDisabler>& type);

    void OnStart() override;
};

}  // namespace hoplark
