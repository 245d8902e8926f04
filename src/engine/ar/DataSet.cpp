/*
 * Reads a set of image targets from a file and tells which targets belong to it.
 */
#include "engine/ar/DataSet.h"

#include "engine/ar/ImageTarget.h"
#include "platform/Log.h"

namespace hoplark {

bool DataSet::Load(const std::string& xmlPath) {
    std::string failure;
    std::vector<ImageTargetModel> targets = TargetDataSetFile::Read(xmlPath, failure);
    if (targets.empty()) {
        Log::Warning("The data set {} cannot be loaded: {}", xmlPath, failure.empty() ? "it has no targets" : failure);
        return false;
    }
    // Reached only after a successful read, so a failed load leaves the earlier path and targets
    // standing.
    path_ = xmlPath;
    targets_ = std::move(targets);
    loaded_ = true;
    return true;
}

bool DataSet::Contains(const ImageTarget& target) const {
    // An id of 0 matches no target, even one whose own id is 0.
    return id_ != 0 && target.DataSetId == id_;
}

}  // namespace hoplark
