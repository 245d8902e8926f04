#pragma once

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "support/LogCapture.h"

namespace hoplark {

/// The whole game under the driver. A test may read the scene as it likes, but answers through input alone.
class PlayTest : public testing::Test {
protected:
    /// Starts the game, or quits it and starts it again, always on this test's data folder. With a scene, it also
    /// waits for start-up to get there.
    /// `prepare` runs before the first scene loads.
    Driver& Launch(std::string scene, GameOptions options = {}, const std::function<void(Game&)>& prepare = {}) {
        options.scene = std::move(scene);
        options.platform.dataFolder = dataFolder.Path();
        if (!options.platform.virtualTime) options.platform.virtualTime = CalendarTime{2025, 5, 14, 12};
        // HOPLARK_SIZE=1024x768 plays at another size, to look at the pictures at another aspect; tests that touch
        // places by pixel may then miss.
        if (const char* size = std::getenv("HOPLARK_SIZE");
            size && std::sscanf(size, "%dx%d", &options.width, &options.height) != 2) {
            ADD_FAILURE() << "HOPLARK_SIZE is not WIDTHxHEIGHT: " << size;
        }
        driver.emplace(options, prepare);
        if (!options.scene.empty()) driver->WaitForScene(options.scene);
        return *driver;
    }

    static Node& Named(std::string_view name) { return *Scenes::FindNamed(name, Include::Inactive); }

    /// With HOPLARK_PICTURES set to a folder, keeps a picture of this moment there under that file name.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("HOPLARK_PICTURES"))
            driver->Screenshot(std::filesystem::path(folder) / name);
    }

    LogCapture log;
    TempFolder dataFolder;
    std::optional<Driver> driver;
};

}  // namespace hoplark
