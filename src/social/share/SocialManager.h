#pragma once
#include <string>
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
namespace hoplark {
class SocialManager : public Component {
public:
    static void Describe(Schema<SocialManager>&) {}
    static Ref<SocialManager> Instance() { return Scenes::Find<SocialManager>(); }
    void Share(const std::string& name) { shared = name; }
    std::string shared;
};
}  // namespace hoplark
