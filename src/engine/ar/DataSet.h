#pragma once

#include <string>
#include <vector>

#include "platform/vision/ImageTargetTracker.h"

namespace hoplark {

class ImageTarget;

/// A set of image targets loaded from its files. Activating it with the tracking engine makes a scene object for
/// each of its targets.
class DataSet {
public:
    /// From the ".xml" file's absolute path; the ".dat" file lies beside it. A failure is logged and gives false.
    bool Load(const std::string& xmlPath);
    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }

    const std::vector<ImageTargetModel>& Targets() const { return targets_; }
    /// Whether this target object was made for this set.
    bool Contains(const ImageTarget& target) const;

private:
    friend class TrackingEngine;
    std::string path_;
    bool loaded_ = false;
    std::vector<ImageTargetModel> targets_;
    int id_ = 0;  ///< given by the engine when it activates the set
};

}  // namespace hoplark
