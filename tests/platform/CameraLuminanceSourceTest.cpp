/*
 * Checks that a grey frame, given as a width, a height and bytes, can be read back row by row or
 * whole, and that sizes which don't fit the bytes give an empty source.
 */
#include "platform/CameraLuminanceSource.h"

#include <gmock/gmock.h>

#include <numeric>

namespace hoplark {
namespace {

using testing::ElementsAre;

/// Three rows of four: 0 1 2 3 / 4 5 6 7 / 8 9 10 11.
std::vector<uint8_t> Counting(size_t count = 12) {
    std::vector<uint8_t> grey(count);
    std::iota(grey.begin(), grey.end(), uint8_t{0});
    return grey;
}

TEST(CameraLuminanceSource, GivesEachRowInARowOfTheWidthAndTheWholeFrameAsItStands) {
    const std::vector<uint8_t> grey = Counting();
    const CameraLuminanceSource source(4, 3, grey);
    ASSERT_EQ(source.Width(), 4);
    ASSERT_EQ(source.Height(), 3);
    EXPECT_EQ(source.Matrix(), grey);

    struct Case {
        int y;
        std::vector<uint8_t> given;
        std::vector<uint8_t> expected;
    };
    for (const Case& row : std::vector<Case>{
             {0, {}, {0, 1, 2, 3}},                                // none given: a new row
             {2, {99, 99}, {8, 9, 10, 11}},                        // too short: a new row
             {1, {99, 99, 99, 99, 99, 42}, {4, 5, 6, 7, 99, 42}},  // long enough: the width's bytes written into it
         }) {
        SCOPED_TRACE(row.y);
        EXPECT_EQ(source.getRow(row.y, row.given), row.expected);
    }
    // Rows run from 0 to 2 here, so 3 is the first one past the end.
    EXPECT_THROW(source.getRow(3), std::out_of_range);
}

TEST(CameraLuminanceSource, KeepsItsOwnPixelsAndIsEmptyForTooFewOfThem) {
    std::vector<uint8_t> grey = Counting();
    const CameraLuminanceSource source(4, 3, grey);
    // Overwrites the caller's bytes after construction: row 0 would read 255 throughout if the
    // source merely referred to them.
    grey.assign(grey.size(), 255);
    EXPECT_THAT(source.getRow(0), ElementsAre(0, 1, 2, 3));

    // Eleven bytes are one short of 4 x 3. The other two have bytes enough, but a side that is
    // zero or negative.
    for (const CameraLuminanceSource& empty : {CameraLuminanceSource(4, 3, Counting(11)),
                                               CameraLuminanceSource(0, 3, grey), CameraLuminanceSource(4, -1, grey)}) {
        EXPECT_EQ(empty.Width(), 0);
        EXPECT_EQ(empty.Height(), 0);
        EXPECT_TRUE(empty.Matrix().empty());
    }
}

}  // namespace
}  // namespace hoplark
