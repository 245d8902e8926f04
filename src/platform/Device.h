#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace hoplark {

struct GraphicsFacts {
    std::string name = "None";
    std::string vendor = "None";
    std::string version = "None";
    int memoryMb = 0;  ///< where the driver does not tell, a quarter of the system's is assumed
};

struct DeviceFacts {
    std::string model;
    std::string name;
    std::string type = "Desktop";
    /// Sixteen hex digits that stay the same on this machine and mean nothing to other programs. Empty if unknown.
    std::string uniqueIdentifier;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 1;
    int systemMemoryMb = 0;
    GraphicsFacts graphics;
};

/// The machine that the game runs on, as the backend and the quality settings want to know it. For any thread.
class Device {
public:
    /// That of the current `Platform`.
    static Device& Current();

    DeviceFacts Facts() const;
    /// For whoever opens the graphics device.
    void SetGraphics(GraphicsFacts graphics);

    /// The camera's permission, by the phone's name for it. A desktop asks nobody: it is always granted, and asking
    /// for it does nothing.
    static constexpr std::string_view kCameraPermission = "android.permission.CAMERA";
    static bool HasUserAuthorizedPermission(std::string_view /*permission*/) { return true; }
    static void RequestUserPermission(std::string_view /*permission*/) {}

private:
    mutable std::mutex mutex_;
    mutable std::optional<DeviceFacts> found_;
    GraphicsFacts graphics_;
};

}  // namespace hoplark
