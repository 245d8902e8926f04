/*
 * Runs a profile client against a test backend and lets tests start and stop it, lose its requests
 * and jam single files. The platform gets the backend's URL and CA file in the constructor, ahead
 * of the client that Launch loads.
 */
#include "backend/BackendTest.h"

#include "platform/Strings.h"

namespace hoplark {

BackendTest::BackendTest() {
    RegisterBackendTypes(TypeRegistry::Current());
    platform.installation.Set("backendUrl", backend.Url());
    platform.http.SetExtraCaFile(backend.CaFile());
}

void BackendTest::Launch() {
    Load(kClientScene);
    Client().NoAuth();
    RunFrames();
    Rest();
}

// Does nothing without a client, so the destructor can call it after a test that has already quit.
void BackendTest::Quit() {
    if (const auto client = ProfileClient::Instance()) client->Owner().DestroyNow();
}

void BackendTest::Rest() {
    // A failed assertion here leaves just this function, and the test goes on after it.
    ASSERT_TRUE(platform.busy.WaitUntilIdle(std::chrono::seconds(30)));
}

void BackendTest::Break(const std::string& path, Fault fault) {
    backend.Sabotage([=](const ServerRequest& request) { return request.path == path ? fault : Fault::None; });
}

int BackendTest::Count(const std::string& path) const {
    return static_cast<int>(std::ranges::count(backend.Requests(), path));
}

// Expects a URL that ends in "?" or "&", because the credentials are appended to it as they are.
Json BackendTest::Ask(std::string url) {
    Client().AppendDeviceKey(url);
    const auto request = Client().SendRequest(url, true);
    Pass();
    return request->finished ? request->response : Json();
}

std::vector<std::string> BackendTest::FilesLike(std::string_view piece) const {
    std::vector<std::string> names = Files::List(platform.data.Path());
    std::erase_if(names, [&](const std::string& name) { return !Strings::Contains(name, piece); });
    return names;
}

FailingDisk BackendTest::Jam(const std::string& operation, const std::string& name) const {
    return FailingDisk([operation, file = File(name)](std::string_view doing, const Files::Path& path) {
        return doing == operation && path == file;
    });
}

}  // namespace hoplark
