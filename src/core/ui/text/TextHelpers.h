#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"

// Small behaviours that look after one text.
namespace hoplark {

class Label;
class ScrollView;
class WorldText;

/// Keeps its node's label, such as a shadow or a reflection, equal to another.
class DuplicateText : public Component {
public:
    Ref<Label> InheritText;
    bool InheritVisibility = false;
    bool InheritAlpha = false;

    static void Describe(Schema<DuplicateText>& type);

    Ref<Label> text();

    void OnStart() override { Copy(false); }
    void OnFrame() override { Copy(InheritAlpha); }

private:
    void Copy(bool withAlpha);

    Ref<Label> text_;
};

/// The same for rich text, which in this engine every label is.
class DuplicateTextPro : public DuplicateText {};

/// Slides a long line through its node's scroll view, from the right end to the left.
class ScrollRectMarquee : public Component {
public:
    float Speed = 0.05f;  ///< share of the way per second

    static void Describe(Schema<ScrollRectMarquee>& type);

    void QuickScroll() { Start(QuickScrolling()); }

    void OnStart() override;

private:
    Routine QuickScrolling();

    Ref<ScrollView> scrollView_;
};

/// A handle on a text in the world.
class TextView : public DebugBehaviour {
public:
    Ref<WorldText> TextMesh;

    static void Describe(Schema<TextView>& type);

    const std::string& Text() const;
    void SetText(std::string text);
    float CharacterSize() const;
    void SetCharacterSize(float size);
    hoplark::Color Color() const;
    void SetColor(hoplark::Color color);
};

/// Scales its node's label by the width of the screen, once.
class GUITextScaler : public Component {
public:
    int ReferenceScreenWidth = 400;  ///< pixels at which the size stays as it is

    static void Describe(Schema<GUITextScaler>& type);

    void OnStart() override;
};

}  // namespace hoplark
