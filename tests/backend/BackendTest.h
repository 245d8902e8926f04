#pragma once

#include "backend/BackendTypes.h"
#include "backend/ProfileClient.h"
#include "core/CoreTest.h"
#include "support/FailingDisk.h"
#include "support/TestBackend.h"

namespace hoplark {

/// A profile client in a scene, and the real backend on loopback for it to talk to.
class BackendTest : public CoreTest {
protected:
    using Fault = TestBackend::Fault;

    static constexpr const char* kClientScene = R"(
- name: Client
  ProfileClient: {readOnlyVariables: [Rank], unorderedWriteVariables: [Flags], deprecatedVariables: [Old]}
)";

    BackendTest();
    ~BackendTest() override { Quit(); }

    static ProfileClient& Client() { return *ProfileClient::Instance(); }
    /// Starts the client without a sign-in, and waits for the end of its first pass.
    void Launch();
    void Quit();
    void Relaunch() { Quit(), Launch(); }
    /// Waits until the worker has done what it can.
    void Rest();
    void Pass() { Client().RetryConnection(), Rest(); }

    /// Until the next call, requests for this path fail; "" ends it.
    void Break(const std::string& path, Fault fault = Fault::LoseRequest);
    int Count(const std::string& path) const;
    /// Queues a transaction that leaves a trace on the backend.
    uint32_t Submit(const std::string& name) {
        return Client().PushTransaction("/survey/submit", "name=" + name + "&data=1");
    }
    std::vector<std::string> Submitted() const { return backend.Surveys(ProfileId()); }
    static std::string ProfileId() { return Client().Profile().ToString(); }
    /// The answer to a POST with the client's credentials.
    Json Ask(std::string url);

    /// By the name before ".R2.profile".
    Files::Path File(const std::string& name) const { return platform.data.Path() / (name + ".R2.profile"); }
    /// The names of the files in the data folder that hold this piece.
    std::vector<std::string> FilesLike(std::string_view piece) const;
    /// Fails every operation of this kind on one of the profile's files.
    FailingDisk Jam(const std::string& operation, const std::string& name) const;

    TestBackend backend{{"signInSecret=sesame"}, platform.clock.Utc()};
};

}  // namespace hoplark
