#pragma once

#include <optional>
#include <string>

#include "engine/ui/controls/Control.h"

namespace hoplark {

class Label;
class UiRect;

enum class AcceptedText { Any, Digits, LettersAndDigits };

/// One line of text that the player types. A tap gives it the keyboard; Return, the back key or a touch elsewhere takes
/// it away. A write of `Text` raises no event.
class InputField : public Control {
public:
    std::string Text;
    int Limit = 0;  ///< characters; 0 for no limit
    AcceptedText Accepts = AcceptedText::Any;
    bool Password = false;
    Ref<Label> Display;      ///< on a rectangle of its own, which slides in its parent to keep the caret in view
    Ref<Label> Placeholder;  ///< shown while there is no text
    Ref<UiRect> Caret;       ///< a child of the display, anchored at its left
    Asset<SoundClip> TypeSound;
    Bindings<std::string> OnChanged;
    Bindings<std::string> OnSubmit;   ///< on Return
    Bindings<std::string> OnEndEdit;  ///< however the player leaves it

    static void Describe(Schema<InputField>& type);

    void BeginEdit();
    void EndEdit();
    bool IsEditing() const { return editing_; }

    void OnFrame() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Present() override;

private:
    bool Takes(char32_t character) const;
    void Edit();
    void LetGo();
    /// From the display's left edge, before the character of this index.
    float CaretPlace(size_t index) const;
    void PresentCaret();

    bool editing_ = false;
    size_t caret_ = 0;
    float idleSeconds_ = 0;
};

}  // namespace hoplark
