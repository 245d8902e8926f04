/*
 * Exercises the name filter as a chain: ReadWords cuts the list into words, Fold turns accented
 * letters plain, and IsForbidden searches the folded name for the words.
 */
#include "lobby/player/SwearCheck.h"

#include <gmock/gmock.h>

namespace hoplark {
namespace {

using testing::ElementsAre;

TEST(SwearCheck, TheWordListsLinesAreTrimmedAndEmptyOnesLeftOut) {
    // An empty entry would be found in every name, and a line's end or blanks in none.
    EXPECT_THAT(SwearCheck::ReadWords("poop\r\n\n  \n bum \nfart"), ElementsAre("poop", "bum", "fart"));
    EXPECT_THAT(SwearCheck::ReadWords(""), ElementsAre());
    EXPECT_FALSE(SwearCheck::IsForbidden("Kit", SwearCheck::ReadWords("poop\n\n")));
}

TEST(SwearCheck, AForbiddenWordIsFoundThroughCapitalsAccentsSpacesAndApostrophes) {
    const std::vector<std::string> words = {"poop", "bum"};
    struct Case {
        const char* typed;
        bool refused;
    };
    // Fold keeps capitals and blanks, so IsForbidden itself has to see past them: "P o o'p" still
    // matches "poop". An empty name contains no word and passes.
    for (const Case& test : {Case{"Kit", false}, Case{"POOPY", true}, Case{"P o o'p", true}, Case{"Pööp", true},
                             Case{"Bümble", true}, Case{"Zoë", false}, Case{"", false}}) {
        EXPECT_EQ(SwearCheck::IsForbidden(SwearCheck::Fold(test.typed), words), test.refused) << test.typed;
    }
}

TEST(SwearCheck, EveryLetterOfTheTableFoldsToOnePlainLetter) {
    EXPECT_EQ(SwearCheck::Fold("  Zoë Łark "), "  Zoe lark ") << "Ł becomes a small l";
    // Ligatures also give a single letter, such as Æ to A and Œ to O.
    EXPECT_EQ(SwearCheck::Fold("ÀçŽǜÆßĳŒſ"), "AcZuAsiOs");
    EXPECT_EQ(SwearCheck::Fold("×÷þ€"), "×÷þ€") << "what is not in the table stays";
    const std::string folded = SwearCheck::Fold(SwearCheck::strA);
    EXPECT_EQ(folded, SwearCheck::strB);
    // With the isalpha check below, 211 bytes means 211 one-byte letters.
    EXPECT_EQ(folded.size(), 211u);
    EXPECT_TRUE(std::ranges::all_of(folded, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
}

}  // namespace
}  // namespace hoplark
