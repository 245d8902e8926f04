/*
 * Exercises a static store of named values: typed writes and reads, defaults, deletion, rounding
 * of floats and what a second Init does to values already held. The store is shared by all
 * callers, so each test starts with its own Init.
 */
#include "minigame/security/SecuredFields.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using SecuredFieldsTest = WorldTest;

TEST_F(SecuredFieldsTest, GivesBackWhatWasWrittenAndTheDefaultForAnythingElse) {
    SecuredFields::Init();
    EXPECT_TRUE(SecuredFields::isInitialized());
    EXPECT_FALSE(SecuredFields::HasKey("CurrentMultiplier"));
    EXPECT_EQ(SecuredFields::GetFloat("CurrentMultiplier"), 0);
    EXPECT_EQ(SecuredFields::GetFloat("CurrentMultiplier", 1.5f), 1.5f);

    SecuredFields::SetFloat("GlobalScore", 1234.5f);
    SecuredFields::SetInt("Lives", -3);
    SecuredFields::SetString("Name", "Lark");
    SecuredFields::SetString("Empty", "");
    EXPECT_EQ(SecuredFields::GetFloat("GlobalScore"), 1234.5f);
    EXPECT_EQ(SecuredFields::GetInt("Lives"), -3);
    EXPECT_EQ(SecuredFields::GetString("Name"), "Lark");
    EXPECT_TRUE(SecuredFields::HasKey("Empty"));
    EXPECT_EQ(SecuredFields::GetString("Empty", "none"), "none");
    // The key exists but holds text, so a numeric read gives the caller's default instead of
    // failing.
    EXPECT_EQ(SecuredFields::GetInt("Name", 7), 7);  // not a number
    EXPECT_EQ(SecuredFields::GetFloat("Name", 2), 2);

    SecuredFields::DeleteField("Lives");
    EXPECT_EQ(SecuredFields::GetInt("Lives", 9), 9);
    SecuredFields::DeleteAllFields();
    EXPECT_FALSE(SecuredFields::HasKey("GlobalScore"));
    EXPECT_EQ(SecuredFields::GetFloat("GlobalScore"), 0);
}

TEST_F(SecuredFieldsTest, KeepsSevenSignificantDigits) {
    SecuredFields::Init();
    // A float holds 12345678 exactly, so the change comes from the store: eight digits rounded to
    // seven give 1.234568e7, which is 12345680.
    SecuredFields::SetFloat("GlobalScore", 12345678);
    EXPECT_EQ(SecuredFields::GetFloat("GlobalScore"), 12345680);
    SecuredFields::SetFloat("GlobalScore", 0.1f);
    EXPECT_EQ(SecuredFields::GetFloat("GlobalScore"), 0.1f);
}

TEST_F(SecuredFieldsTest, ValuesUnderAnOldKeyNoLongerRead) {
    SecuredFields::Init();
    SecuredFields::SetFloat("GlobalScore", 500);
    // Init again without deleting anything. The entry stays, so HasKey is still true, but its
    // value can't be read back and the default -1 is returned.
    SecuredFields::Init();
    EXPECT_TRUE(SecuredFields::HasKey("GlobalScore"));
    EXPECT_EQ(SecuredFields::GetFloat("GlobalScore", -1), -1);
}

}  // namespace
}  // namespace hoplark
