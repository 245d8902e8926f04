/*
 * Writes data sets of image targets, an XML list with a .dat file of grey pictures beside it, and
 * reads them back. One test compares the round trip, one damages a freshly written set in many
 * ways and checks the reason given, and one reads the set generated for the game.
 * TargetDataSetFile::Read reports a failure through its string argument and an empty result, so
 * the tests look at both.
 */
#include <gmock/gmock.h>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "platform/vision/ImageTargetTracker.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Two targets of different shapes. Grey holds Width x Height bytes, 6 and 4 here, and includes 0
// and 255 so that both ends of the byte range are carried through the file.
std::vector<ImageTargetModel> TwoSmallTargets() {
    return {{.Name = "Poster", .Width = 3, .Height = 2, .Grey = {1, 2, 3, 4, 5, 6}, .WidthMetres = 0.21f},
            {.Name = "Sticker sheet", .Width = 2, .Height = 2, .Grey = {9, 0, 255, 7}, .WidthMetres = 0.297f}};
}

TEST(TargetDataSetFileTest, ASetWrittenReadsBackWithItsPicturesAndSizes) {
    TempFolder folder;
    const std::string xml = (folder / "Park.xml").string();
    TargetDataSetFile::Write(xml, TwoSmallTargets());
    EXPECT_TRUE(std::filesystem::exists(folder / "Park.dat")) << "the pictures lie beside the list";

    std::string failure;
    const std::vector<ImageTargetModel> read = TargetDataSetFile::Read(xml, failure);
    EXPECT_EQ(failure, "");
    // Asserted, not just expected, because the loop below indexes both entries.
    ASSERT_EQ(read.size(), 2u);
    const std::vector<ImageTargetModel> targets = TwoSmallTargets();
    for (size_t i = 0; i < 2; ++i) {
        const ImageTargetModel& written = targets[i];
        EXPECT_EQ(read[i].Name, written.Name);
        EXPECT_EQ(read[i].Width, written.Width);
        EXPECT_EQ(read[i].Height, written.Height);
        EXPECT_EQ(read[i].Grey, written.Grey);
        EXPECT_FLOAT_EQ(read[i].WidthMetres, written.WidthMetres);
    }
}

TEST(TargetDataSetFileTest, ABrokenOrMissingFileIsRefusedWithTheReason) {
    struct Case {
        std::string what;
        // Gets both paths and damages one of the files after a valid set has been written.
        std::function<void(const std::filesystem::path& xml, const std::filesystem::path& dat)> spoil;
        std::string why;
    };
    // The expected texts are parts of the message, chosen so that each tells which file or target
    // is at fault.
    const std::vector<Case> cases = {
        {"no pictures", [](auto&, auto& dat) { std::filesystem::remove(dat); }, "Park.dat: it is missing"},
        {"no list", [](auto& xml, auto&) { std::filesystem::remove(xml); }, "cannot read the data set"},
        {"pictures cut short",
         [](auto&, auto& dat) {
             // The pictures lie one after the other, so losing the final byte shortens the second;
             // the message counts from 1.
             const std::string bytes = Files::Read(dat);
             Files::Replace(dat, bytes.substr(0, bytes.size() - 1));
         },
         "picture 2 is cut short"},
        {"pictures with more behind", [](auto&, auto& dat) { Files::Replace(dat, Files::Read(dat) + "x"); },
         "goes on after its last picture"},
        {"no pictures file at all", [](auto&, auto& dat) { Files::Replace(dat, "<html>"); }, "no target pictures file"},
        {"an empty pictures file", [](auto&, auto& dat) { Files::Replace(dat, ""); }, "no target pictures file"},
        {"a list that is not XML", [](auto& xml, auto&) { Files::Replace(xml, "names: [Poster]"); },
         "cannot read the data set"},
        {"a target without a picture",
         [](auto& xml, auto&) {
             // Poster is in the pictures file and has a width, so it passes; Mural is complete in
             // the list but has no picture under its name.
             Files::Replace(xml,
                            "<TargetDataSet><ImageTarget name=\"Poster\" width=\"0.2\"/>"
                            "<ImageTarget name=\"Mural\" width=\"1\"/></TargetDataSet>");
         },
         "'Mural', which has no picture"},
        {"a target without a width",
         [](auto& xml, auto&) { Files::Replace(xml, "<TargetDataSet><ImageTarget name=\"Poster\"/></TargetDataSet>"); },
         "'Poster' without a printed width"},
        {"no targets", [](auto& xml, auto&) { Files::Replace(xml, "<TargetDataSet/>"); }, "names no target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and set for each case, so that damage does not carry over to the next.
        TempFolder folder;
        TargetDataSetFile::Write((folder / "Park.xml").string(), TwoSmallTargets());
        c.spoil(folder / "Park.xml", folder / "Park.dat");
        std::string failure;
        EXPECT_THAT(TargetDataSetFile::Read((folder / "Park.xml").string(), failure), IsEmpty());
        EXPECT_THAT(failure, HasSubstr(c.why));
    }
}

TEST(TargetDataSetFileTest, TheGamesOwnSetHoldsItsTwoPrintedTargets) {
    // Found from the running program, not the working directory: a test at build/tests/name looks
    // in build/generated/datasets. It relies on Linux's /proc, and the set must have been
    // generated before.
    const std::filesystem::path xml = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                      "generated/datasets/HoplarkTargets.xml";
    std::string failure;
    const std::vector<ImageTargetModel> targets = TargetDataSetFile::Read(xml.string(), failure);
    EXPECT_EQ(failure, "");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].Name, "HoplarkPoster");
    EXPECT_FLOAT_EQ(targets[0].WidthMetres, 0.21f) << "A4, upright";
    EXPECT_EQ(targets[1].Name, "HoplarkStickers");
    EXPECT_FLOAT_EQ(targets[1].WidthMetres, 0.297f) << "A4, across";
    for (const ImageTargetModel& target : targets) {
        // A4 is 297 by 210 mm, a ratio of about 1.414. Dividing the longer side by the shorter
        // lets one check serve the upright and the sideways target, and the cast keeps it from
        // being an integer division, which would give 1.
        EXPECT_NEAR(float(std::max(target.Width, target.Height)) / std::min(target.Width, target.Height), 1.41f, 0.01f);
    }
}

}  // namespace
}  // namespace hoplark
