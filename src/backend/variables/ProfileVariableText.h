#pragma once

#include "backend/variables/ProfileVariable.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Label;

/// Shows a profile variable in the label on its node.
class ProfileVariableText : public Component {
public:
    std::string variableName;
    bool preFillToSize = false;  ///< pad with leading zeros
    int minimumSize = 0;         ///< characters

    static void Describe(Schema<ProfileVariableText>& type);

    void OnCreate() override;
    void OnFrame() override;

private:
    void FindVariable();

    std::shared_ptr<ProfileVariable> profileVariable_;
    Ref<Label> uiText_;
};

}  // namespace hoplark
