/*
 * Dresses one lobby figure and fills its speech bubble from `info`. OnCreate puts the place's own
 * look into `info`, and LobbyPlayerHandler overwrites it only for places that get a player, before
 * it calls Customize. Customize then dresses whichever look is there and shows or hides the bubble
 * by HasPlayer.
 */
#include "lobby/players/LobbyPlayerCustomization.h"

#include "avatar/dressing/CustomizeCharacter.h"
#include "engine/math/Random.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/friends/FriendLobby.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

/// The games that a player talks about; the others get one of the friendly lines.
const char* GameTitle(GameType game) {
    // Null tells DisplayLastGame to take a default line, so a new game works without an entry
    // here. The titles bring their own exclamation mark, as they end the sentence.
    switch (game) {
        case GameType::Zoveze: return "Zovez'e!";
        case GameType::DudezevAvez: return "Dudezev Avez!";
        case GameType::BasketBall: return "Lark Slam!";
        case GameType::RezureReze: return "Rezure Reze!";
        case GameType::DezodEdod: return "Dezod Edod!";
        default: return nullptr;
    }
}

}  // namespace

void LobbyPlayerCustomization::Describe(Schema<LobbyPlayerCustomization>& type) {
    type.Field("customizationXML", &LobbyPlayerCustomization::customizationXML)
        .Field("characterRoot", &LobbyPlayerCustomization::characterRoot)
        .Field("textBox", &LobbyPlayerCustomization::textBox)
        .Field("defaultTexts", &LobbyPlayerCustomization::defaultTexts)
        .Action("Customize", &LobbyPlayerCustomization::Customize)
        .Action("ShowTextBox", &LobbyPlayerCustomization::ShowTextBox);
}

void LobbyPlayerCustomization::OnCreate() {
    info = {};
    if (textBox) textBox->SetActive(false);
    // Has to follow the reset of `info`, which would otherwise wipe the look just read.
    ReadDefaultLook();
}

void LobbyPlayerCustomization::ReadDefaultLook() {
    try {
        info.character.FromXML(customizationXML);
    } catch (const std::exception& error) {
        Log::Error("Error in LobbyPlayerCustomization customizationXML for '{}'", Owner().Name());
        Log::Error("{}", error.what());
        // The reading may have failed half way, so what it left is dropped for an empty look. The
        // place then still works, with the failure in the log.
        info.character = {};
    }
}

void LobbyPlayerCustomization::Customize() {
    // Each visit dresses the same figure again, so the one dresser is kept and told the new look.
    if (const Ref<CustomizeCharacter> dresser = Owner().Get<CustomizeCharacter>()) {
        // The dresser holds its own settings, so they are all renewed before DressAgain uses them.
        dresser->customizationXML = customizationXML;
        dresser->set = info.character;
        dresser->characterRoot = characterRoot;
        dresser->DressAgain();
    } else {
        Owner().Attach<CustomizeCharacter>([&](CustomizeCharacter& added) {
            added.customizationXML = customizationXML;
            added.set = info.character;
            added.characterRoot = characterRoot;
        });
    }
    if (HasPlayer()) {
        ShowTextBox();
    } else if (textBox) {
        // Hidden outright, since a bubble without a player would have no name to show.
        textBox->SetActive(false);
    }
}

void LobbyPlayerCustomization::ShowTextBox() {
    if (!textBox) return;
    textBox->SetActive(true);
    if (const Ref<FriendLobby> friendButton = textBox->Find<FriendLobby>(Include::Inactive)) {
        friendButton->UpdateLobbyFriend(info);
    }
    // Labels are told apart by a piece of their node's name, and inactive ones are filled too.
    // "MessageText" is tested first, so a name with both pieces gets the message, and labels with
    // neither keep their text.
    for (const Ref<Label>& label : textBox->FindAll<Label>(Include::Inactive)) {
        const std::string& name = label->Owner().Name();
        if (name.find("MessageText") != std::string::npos) {
            DisplayLastGame(*label);
        } else if (name.find("NameText") != std::string::npos) {
            label->Text = info.playerName;
        }
    }
}

void LobbyPlayerCustomization::DisplayLastGame(Label& textField) {
    if (const char* title = GameTitle(info.lastGame)) {
        textField.Text = std::string("I just finished a game of ") + title;
    } else {
        // Drawn anew at each call, so the line can change when the bubble is filled again. The
        // array is sized by the same kDefaultTexts that bounds the draw, which keeps the two in
        // step when lines are added.
        textField.Text = defaultTexts[Dice().Range(0, kDefaultTexts)];
    }
}

}  // namespace hoplark
