#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hoplark {

struct CameraFrame;

/// A printed picture that the tracker looks for.
struct ImageTargetModel {
    std::string Name;
    int Width = 0;  ///< of the picture, in pixels
    int Height = 0;
    std::vector<uint8_t> Grey;  ///< one byte a pixel, the top row first
    float WidthMetres = 0.2f;   ///< as printed; the height follows from the picture's shape
};

/// The camera's lens in the pixels of its frames: focal lengths and the centre of the picture.
struct CameraLens {
    float Fx = 0, Fy = 0, Cx = 0, Cy = 0;
};

/// Where a target was seen in one frame. Frame pixels have x to the right and y down; the target's own space has its
/// origin at the picture's centre, x along the top edge to the right, y down the picture, z into the print, in metres;
/// the camera's space has x right, y down and z straight ahead.
struct TargetSighting {
    std::string Name;
    std::array<std::array<float, 2>, 4> Corners{};  ///< top left, top right, bottom right, bottom left
    std::array<float, 9> Rotation{};                ///< row after row: target space to camera space
    std::array<float, 3> Translation{};             ///< of the target's centre in camera space, metres
};

/// Finds image targets in camera frames by their features and tells each one's pose. For one thread at a time.
class ImageTargetTracker {
public:
    /// Learns the targets' features, which takes a while: make it away from the main thread.
    explicit ImageTargetTracker(std::vector<ImageTargetModel> targets);
    ~ImageTargetTracker();

    /// Each target that the frame shows, at most once. A target seen in the previous frame is first looked for where
    /// it was, which is quicker than finding it afresh. A lens with no focal length is taken to be some 53 degrees
    /// wide.
    std::vector<TargetSighting> Track(const CameraFrame& frame, const CameraLens& lens);

private:
    struct Learned;
    std::unique_ptr<Learned> learned_;
};

/// A data set: a ".xml" file that names its targets and gives their printed sizes, and the ".dat" file beside it with
/// their pictures. Both are made by the build from the targets' pictures.
class TargetDataSetFile {
public:
    /// The targets of the set whose ".xml" file this is; nothing when either file is missing or unreadable, with
    /// `failure` set.
    static std::vector<ImageTargetModel> Read(const std::string& xmlPath, std::string& failure);
    /// Writes a set named after the ".xml" file's stem, and its ".dat" file beside it. Throws when it cannot.
    static void Write(const std::string& xmlPath, const std::vector<ImageTargetModel>& targets);
};

}  // namespace hoplark
