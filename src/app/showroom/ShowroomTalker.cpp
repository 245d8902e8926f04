/*
 * Lets a figure say a line: Say starts the routine Speak, which opens the bubble, sets the figure
 * talking, reveals the text letter by letter, and closes the bubble after a pause. SayPrompt feeds
 * it the text of the input field.
 */
#include "app/showroom/ShowroomTalker.h"

#include "core/audio/speech/DialogueTypewriter.h"
#include "core/audio/speech/VoiceHandler.h"
#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void ShowroomTalker::Describe(Schema<ShowroomTalker>& type) {
    type.Field("Figure", &ShowroomTalker::Figure)
        .Field("Bubble", &ShowroomTalker::Bubble)
        .Field("Words", &ShowroomTalker::Words)
        .Field("Prompt", &ShowroomTalker::Prompt)
        .Action("Say", &ShowroomTalker::Say)
        .Action("SayPrompt", &ShowroomTalker::SayPrompt);
}

void ShowroomTalker::Say(std::string line) {
    // Cuts off a line still being spoken, or two routines would write to the same label. The one
    // cut off never closes its bubble; the new one does so at its end.
    StopRoutines();
    Start(Speak(std::move(line)));
}

void ShowroomTalker::SayPrompt() {
    const std::string line(Strings::Trim(std::exchange(Prompt->Text, "")));
    Say(line.empty() ? "Type something, and I will say it!" : line);
}

// Takes the line by value because the routine outlives the call that starts it, and a reference
// could dangle after the first wait.
Routine ShowroomTalker::Speak(std::string line) {
    constexpr float kSecondsPerLetter = 0.04f;
    constexpr float kReadingSeconds = 3;
    Words->Text = line;
    Bubble->Get<Popup>()->Open();
    Figure->SetBool("Talk", true);
    VoiceHandler::GetInstance()->SaySentence(line, Figure);
    // The first letter shows at once. A line of 26 characters takes 25 steps of 0.04 seconds, one
    // second in all, and then stays for three more; an empty line goes straight to that pause.
    for (Words->VisibleCharacters = 1; Words->VisibleCharacters < Words->CharacterCount(); ++Words->VisibleCharacters) {
        DialogueTypewriter::GetInstance()->PlayTypeTick();
        co_await Seconds(kSecondsPerLetter);
    }
    co_await Seconds(kReadingSeconds);
    Figure->SetBool("Talk", false);
    Bubble->Get<Popup>()->Close();
}

}  // namespace hoplark
