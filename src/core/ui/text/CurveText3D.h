#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

class WorldText;

/// Lays a name round an arc, a letter at a time, to be read from outside: on a podium, say.
class CurveText3D : public Component {
public:
    struct cAdvanded {
        Vec3 AddRotation{0, 90, 0};
        Ref<CurveText3D> TriggerOtherCurveText;  ///< gets the same text first

        static void Describe(Schema<cAdvanded>& type);
    };

    std::string DisplayName = "PlayerName";
    float Spacing = 15;  ///< degrees from letter to letter
    float DistanceFromPivot = 1;
    Ref<WorldText> TextObject;  ///< the letter that is copied
    cAdvanded Advanced;
    bool UpdateText = false;  ///< set it to show `DisplayName` anew
    std::vector<Ref<Node>> FontsElements;

    static void Describe(Schema<CurveText3D>& type);

    void SetText(const std::string& InputText);

    void OnStart() override;
    void OnFrame() override;

private:
    /// `offset` is in letters from the middle of the text.
    void AddLetter(const std::string& letter, float offset);

    bool setting_ = false;  ///< ends a ring of texts that trigger each other
};

}  // namespace hoplark
