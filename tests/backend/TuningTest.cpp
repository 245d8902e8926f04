/*
 * Checks how the client keeps its tuning documents between starts. Most tests count the backend's
 * requests before and after a restart or a retry, which shows what was fetched again and what came
 * from the cached files. The last one puts a server of its own in the backend's place, to answer
 * with ids that must not reach a path or an address.
 */
#include "backend/BackendTest.h"
#include "backend/worker/ProfileParts.h"
#include "support/TestWebServer.h"

namespace hoplark {
namespace {

using namespace testing;
using Tuning = BackendTest;

TEST_F(Tuning, OnlyWhatIsMissingOrDamagedIsFetched) {
    Launch();
    const int documents = Count("/tuning/document");
    const Files::Path about = dataFolder / ("Tuning." + (*Client().Tuning().At("about"))["_id"].AsText() + ".profile");
    Relaunch();
    EXPECT_EQ(Count("/tuning/document"), documents);
    EXPECT_EQ(Count("/tuning/acks"), 1);

    // Valid JSON, but its id differs from the one in the file's name, which is enough for the
    // document to be fetched again.
    Files::Replace(about, R"({"_id":"another"})");
    Relaunch();
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_TRUE(Client().Tuning().At("about")->Has("game"));
    EXPECT_EQ(Count("/tuning/document"), documents + 1);
}

TEST_F(Tuning, ABrokenDocumentThatIsNoLongerListedDoesNotMatter) {
    Launch();
    // Adds a version for which there is no document. The backend doesn't list it, so the client
    // must become ready all the same and drop the entry.
    Files::Replace(File("TuningVersions"), Json::Parse(Files::Read(File("TuningVersions"))).Set("gone", "x").Write());
    Relaunch();
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_THAT(Files::Read(File("TuningVersions")), Not(HasSubstr("\"gone\"")));
}

TEST_F(Tuning, AFailedAcknowledgementIsMadeAgainFromTheFiles) {
    Break("/tuning/acks");
    Launch();
    EXPECT_FALSE(Client().ReadyForAction());
    const int documents = Count("/tuning/document");
    Break("");
    Pass();
    EXPECT_TRUE(Client().ReadyForAction());
    // The failed attempt and its repetition. The documents are not fetched again for it.
    EXPECT_EQ(Count("/tuning/acks"), 2);
    EXPECT_EQ(Count("/tuning/document"), documents);
}

TEST_F(Tuning, ARequiredUpdateFetchesNothing) {
    backend.settings = {"latestBuild=5", "requiredBuild=5"};
    backend.Restart();
    Launch();
    EXPECT_TRUE(Client().GameUpdateAvailable() && Client().GameUpdateRequired());
    EXPECT_FALSE(Client().ReadyForAction());
    EXPECT_EQ(Count("/tuning/document"), 0);
}

TEST_F(Tuning, IdsAndNamesCannotLeaveTheirPlace) {
    TestWebServer hostile(TestWebServer::Scheme::Http);
    platform.installation.Set("backendUrl", hostile.Url());
    ProfileParts parts(platform, {});
    hostile.Serve("/tuning/acks", {});
    // The usable id comes last because the same parts go through all rounds, and an earlier
    // success could leave them ready.
    for (const std::string id : {"../x", "a&b", "", "A_b-1"}) {
        hostile.Serve("/tuning/update", {.body = fmt::format(R"({{"versions":{{"set:1&x=#":"{}"}}}})", id)});
        hostile.Serve("/tuning/document", {.body = Json::Object({{"_id", id}}).Write()});
        parts.tuning.SyncTuningWebToCache();
        EXPECT_EQ(parts.tuning.Ready(), id == "A_b-1") << id;
    }
    std::vector<std::string> fetched;
    for (const auto& request : hostile.Requests()) {
        if (request.target.starts_with("/tuning/document")) fetched.push_back(request.target);
    }
    // One fetch for four answers. The name is encoded, so its "&x=#" cannot add a parameter or cut
    // the address short.
    EXPECT_THAT(fetched, ElementsAre("/tuning/document?name=set:1%26x%3D%23&id=A_b-1"));
}

}  // namespace
}  // namespace hoplark
