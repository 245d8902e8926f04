/*
 * Checks how texts, JSON and pictures are stored in the data folder and read back. Stores and
 * direct loads work at once and report trouble by throwing, while reads asked of a
 * StreamingAssetsManager component arrive later through callbacks, which the fixture collects in
 * one list. A disk that fails on demand shows what an interrupted store leaves behind. The last
 * case follows a singleton whose state goes to a file when it is destroyed and comes back when it
 * is next created.
 */
#include "core/CoreTest.h"
#include "core/files/LoadStoreUtilities.h"
#include "core/files/StreamingAssetsManager.h"
#include "core/singletons/PersistentSingletonBehaviour.h"
#include "engine/render/Texture.h"
#include "support/FailingDisk.h"

namespace hoplark {
namespace {

using namespace testing;

using namespace LoadStoreUtilities;
using namespace std::string_view_literals;

class Diary : public PersistentSingletonBehaviour<Diary> {
public:
    // This is the state a Diary has when no stored text can be used, so reading day 1 later means
    // that nothing was restored.
    std::map<std::string, std::string> entries{{"day", "1"}};

    // The key is written as Day but read as day, so the round trip works only because Parse
    // ignores the case of keys.
    std::string PersistentData() const override { return "Day=" + entries.at("day"); }
    void SetPersistentData(const std::string& text) override { entries = Parse(text); }
};

class LocalFilesTest : public CoreTest {
protected:
    auto Note() {
        // The callback keeps a pointer to the fixture, so it must not run after the test has
        // ended.
        return [this](const std::string& path, const HttpResponse& result) {
            reads.push_back(path + ":" + (result.Ok() ? result.body : "failed"));
        };
    }

    const Files::Path file = dataFolder / "a.profile";
    std::vector<std::string> reads;
};

TEST_F(LocalFilesTest, WhicheverFileOperationFailsTheOldContentOrTheNewIsThere) {
    const std::function<void()> stores[] = {[&] { StoreString(file, "[2]"); },
                                            [&] { StoreJSON(file, Json::Array({2})); },
                                            [&] { StreamingAssetsManager::SaveData("a.profile", "[2]"); }};
    for (const auto& store : stores) {
        std::set<std::string> afterFailures;
        // Round n lets the nth file operation fail. The rounds go on until the store gets through
        // without meeting a failure, so each of its operations has had its turn.
        for (int n = 1;; ++n) {
            // The old content is written before the failing disk is set up, so that this write
            // does not count among the operations.
            StoreString(file, "[1]");
            const FailingDisk disk(n);
            try {
                store();
                // A store that returns normally although an operation failed has hidden the
                // failure from its caller.
                ASSERT_FALSE(disk.HasFailed()) << "a failure went unreported";
                break;
            } catch (const FileError&) {
                afterFailures.insert(LoadString(file));
                // The file must be alone in its folder: a failed store may leave no temporary file
                // beside it.
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder.Path()), {}), 1);
            }
        }
        // Both contents must turn up: the old one when the failure comes before the file is
        // replaced, the new one when it comes after. A cut or empty text would be a third entry.
        EXPECT_THAT(afterFailures, ElementsAre("[1]", "[2]"));
        EXPECT_EQ(LoadString(file), "[2]");
    }
}

TEST_F(LocalFilesTest, AByteOrderMarkTellsTheEncoding) {
    // The sv suffix keeps the zero bytes inside the literals; a plain C string would end at the
    // first. The UTF-32 mark in the last one begins with the same two bytes as the little-endian
    // UTF-16 mark, so the longer mark has to be tried first.
    for (const auto bytes : {"é😀"sv, "\xEF\xBB\xBFé😀"sv, "\xFF\xFE\xE9\0\x3D\xD8\0\xDE"sv,
                             "\xFE\xFF\0\xE9\xD8\x3D\xDE\0"sv, "\xFF\xFE\0\0\xE9\0\0\0\0\xF6\x01\0"sv}) {
        Files::Replace(file, bytes);
        EXPECT_EQ(LoadString(file), "é😀");
    }
}

TEST_F(LocalFilesTest, APackagedTextLosesItsMarkAndAMissingOneIsAnError) {
    content.Provide("notes/hello.txt", "\xEF\xBB\xBFhé");
    EXPECT_EQ(ResourcesLoader::LoadTextFile("notes/hello.txt"), "hé");
    EXPECT_ANY_THROW(ResourcesLoader::LoadTextFile("notes/missing.txt"));
}

TEST_F(LocalFilesTest, EmptyJsonIsSkippedOnlyWhenAskedTo) {
    StoreJSON(file, Json::Object(), true);
    // With the flag set, the empty object was not written at all, so there is no file to load.
    EXPECT_THROW(LoadJSON(file), FileError);
    StoreJSON(file, Json::Object());
    EXPECT_EQ(LoadString(file), "{}");
}

TEST_F(LocalFilesTest, APictureIsSavedAsPngWhateverItsNameAndMayBeDeletedTwice) {
    const Files::Path photo = StreamingAssetsManager::SaveTexture2D("photo.jpg", Texture(Bitmap(2, 2)));
    // The bytes are PNG although the name ends in .jpg; the name is kept as given.
    EXPECT_THAT(Files::Read(dataFolder / "photo.jpg"), StartsWith("\x89PNG"));
    for (int i = 0; i < 2; ++i) StreamingAssetsManager::DeleteTexture2D("photo.jpg");
    EXPECT_FALSE(Files::Exists(photo));
}

TEST_F(LocalFilesTest, ReadsComeInOrderWhateverHappensToThoseBefore) {
    Load("[{name: Files, StreamingAssetsManager: {}}, {name: Gone}]");
    auto& files = On<StreamingAssetsManager>("Files");
    const TempFolder elsewhere;
    const std::string outside = elsewhere / "b";
    Files::Replace(outside, "private");
    // SaveString ends the text with a line break, which the read below gets back. The name holds a
    // space and a #, and in a URL the # would cut the path short.
    StreamingAssetsManager::SaveString("a #1", "text");
    EXPECT_THROW(StreamingAssetsManager::SaveData(outside, ""), std::invalid_argument);
    EXPECT_THROW(StreamingAssetsManager::DeleteTexture2D(outside), std::invalid_argument);

    files.Load(Note(), "missing");
    // An exception from a callback must not stop the queue; it is noted as a fault and the next
    // read follows.
    files.Load([](auto&, auto&) { throw std::runtime_error("oops"); }, "a #1");
    files.Load(Note(), "a #1", Named("Gone"));
    files.Load(Note(), outside);
    files.Load(Note(), "a #1");
    // The third read belongs to Gone, so its callback is dropped together with the node. The reads
    // already queued must also outlive switching their manager off and on.
    Named("Gone").Destroy();
    Named("Files").SetActive(false);
    Named("Files").SetActive(true);

    ASSERT_TRUE(RunUntil([&] { return reads.size() == 3; }));
    // The path outside the data folder fails although its file exists. With the throwing and the
    // dropped callback left out, three notes remain, in the order of the calls.
    EXPECT_THAT(reads, ElementsAre("missing:failed", outside + ":failed", "a #1:text\n"));
    EXPECT_THAT(world.TakeFaults(), ElementsAre(HasSubstr("oops")));
}

TEST_F(LocalFilesTest, APersistentSingletonGetsItsStateBackAndSurvivesABrokenFile) {
    // One life of the singleton: attaching restores the stored state, the exchange returns the day
    // found and sets 2, and destroying the node stores that 2 for the next visit.
    const auto visit = [] {
        const Ref<Diary> diary = Node::Create("Diary")->Attach<Diary>();
        const std::string day = std::exchange(diary->entries["day"], "2");
        diary->Owner().DestroyNow();
        return day;
    };
    EXPECT_EQ(visit(), "1");
    EXPECT_EQ(visit(), "2");
    // An empty text, a comma with nothing after it and the same key twice in different case are
    // all refused. Each is written over the 2 that the visit before had stored, so getting 1 means
    // the default was kept.
    for (const char* broken : {"", "day=3,", "DAY=3,day=4"}) {
        StoreString(dataFolder / "Diary.txt", broken);
        EXPECT_EQ(visit(), "1") << broken;
    }
}

}  // namespace
}  // namespace hoplark
