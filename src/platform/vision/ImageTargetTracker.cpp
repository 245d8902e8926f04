#include "platform/vision/ImageTargetTracker.h"

#include "platform/camera/CameraFrame.h"

namespace hoplark {

// TEMPORARY until the feature tracker lands: finds nothing, reads no data set.
struct ImageTargetTracker::Learned {
    std::vector<ImageTargetModel> targets;
};

ImageTargetTracker::ImageTargetTracker(std::vector<ImageTargetModel> targets)
    : learned_(std::make_unique<Learned>(Learned{std::move(targets)})) {}

ImageTargetTracker::~ImageTargetTracker() = default;

std::vector<TargetSighting> ImageTargetTracker::Track(const CameraFrame&, const CameraLens&) {
    return {};
}

std::vector<ImageTargetModel> TargetDataSetFile::Read(const std::string& xmlPath, std::string& failure) {
    failure = "cannot read " + xmlPath + " yet";
    return {};
}

}  // namespace hoplark
