#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"

namespace hoplark {

/// Keeps its node's image in step with another, such as one that a web picture is loaded into.
class GetImageInformation : public Component {
public:
    Ref<Image> ParentImage;
    bool GetSourceImage = false;
    bool GetColor = false;
    bool GetAlpha = false;
    bool GetMaterial = false;  ///< the slab's look: its corners, rim and gloss
    bool GetEnabled = false;
    bool GetLog = false;

    static void Describe(Schema<GetImageInformation>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    void CopyColor(Color parent);
    void Note(std::string_view step) const;

    Ref<Image> thisImage;
    // What was copied last: only a change of the parent is passed on.
    Asset<Texture> setSprite;
    Color setColor = Color::Clear();
    float setAlpha = 0;
    std::optional<SlabStyle> setMaterial;
    bool setEnabled = false;
};

}  // namespace hoplark
