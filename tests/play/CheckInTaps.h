#pragma once

#include <string>

#include "drive/Driver.h"

namespace hoplark {

/// Talks a new player through the check-in desk's dialogue by taps, once the lobby's intro has brought the avatar
/// there: the greeting, a name typed into the name entry, a home park from the chooser (or its "Not now"), and the way
/// on to Zoveze. Each line is waited for to its last words, since a tap while a line is still typing out only finishes
/// it.
inline void CheckInAsNewPlayer(Driver& driver, std::string name, std::string_view park) {
    driver.WaitForText("the bounciest place in town!");
    driver.Tap("Next");
    driver.WaitForText("It keeps bouncing.");
    driver.Tap("Next");
    driver.WaitForText("Type it in and tap OK.");
    driver.Tap("Field");
    driver.Type(name);
    driver.Tap("AcceptName");
    driver.WaitForText("It sounds like a jump!");
    driver.Tap("Next");
    driver.WaitForText("Let's pick your home park.");
    driver.Tap("Next");
    driver.Tap(park);
    driver.WaitForText(park == "Not now" ? "Ask at the help desk any time." : "Now your park knows you.");
    driver.Tap("Next");
    driver.WaitForText("Follow them to Zoveze.");
    driver.Tap("Next");
    driver.WaitForText("Dodge them all!");
    driver.Tap("Next");
}

/// Talks a returning player, who has a name and a home park, through the check-in desk's dialogue by taps.
inline void CheckInAgain(Driver& driver) {
    driver.WaitForText("Back for more bouncing? Yay!");
    driver.Tap("Next");
    // A player who has not played Zoveze's game yet is sent there again; any other to the next game.
    const auto sent = [&] {
        return driver.Shows("Follow them to Zoveze.") || driver.Shows("to your next game. Have fun!");
    };
    driver.WaitUntil(sent, "the way on");
    const bool toZoveze = driver.Shows("Follow them to Zoveze.");
    driver.Tap("Next");
    if (toZoveze) {
        driver.WaitForText("Dodge them all!");
        driver.Tap("Next");
    }
}

/// Leaves the help desk's offers at the end of its dialogue for later: today's stamp and the park's news, then the
/// goodbye, and a second for the dialogue box to close.
inline void DeclineTheHelpDesksOffers(Driver& driver) {
    driver.WaitForText("Stamp it now?");
    driver.Tap("No");
    driver.WaitForText("There is news from the park! Want to see?");
    driver.Tap("No");
    driver.WaitForText("Have a bouncy day!");
    driver.Tap("Next");
    driver.Wait(1);
}

}  // namespace hoplark
