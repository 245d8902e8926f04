/*
 * Checks that the game starts its own backend only when neither the backendUrl setting nor
 * Host.profile names one.
 */
#include "app/BackendLink.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

TEST(BackendLink, TheGameRunsItsOwnBackendUnlessAnotherIsNamed) {
    struct Case {
        std::string backendUrl;
        std::string hostFile;
        bool runsItsOwn;
    };
    // In the third case the address follows a line that is none, so reading just the first line
    // would not do; in the last, text without an address counts as no host.
    for (const auto& [backendUrl, hostFile, runsItsOwn] : {Case{"", "", true},
                                                           {"https://localhost:1", "", false},
                                                           {"", "no host\r\nhttps://localhost:1\r\n", false},
                                                           {"", "\r\nno host\r\n", true}}) {
        const TempFolder data;
        if (!hostFile.empty()) Files::Replace(data / "Host.profile", hostFile);
        Platform platform({.dataFolder = data.Path(), .openAddresses = false});
        platform.installation.Set("backendUrl", backendUrl);
        const auto backend = StartBackendIfNeeded(platform);
        EXPECT_EQ(backend != nullptr, runsItsOwn) << backendUrl << hostFile;
        // A backend of the game's own puts its address into the setting; a host from the file
        // leaves the setting empty.
        EXPECT_EQ(platform.installation.Text("backendUrl"), backend ? backend->Url() : backendUrl);
    }
}

}  // namespace
}  // namespace hoplark
