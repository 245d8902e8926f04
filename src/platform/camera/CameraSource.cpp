/*
 * Holds the newest pushed frame and the last failure text under one lock. Readers share the
 * unchanging frame, so a later push replaces the pointer and leaves their picture intact.
 */
#include "platform/camera/CameraSource.h"

namespace hoplark {

void FrameFeed::Push(CameraFrame frame) {
    const std::scoped_lock lock(mutex_);
    frame.Number = ++pushed_;
    latest_ = std::make_shared<const CameraFrame>(std::move(frame));
}

void FrameFeed::Fail(std::string why) {
    const std::scoped_lock lock(mutex_);
    failure_ = std::move(why);
}

std::shared_ptr<const CameraFrame> FrameFeed::Latest() const {
    const std::scoped_lock lock(mutex_);
    return latest_;
}

std::string FrameFeed::Failure() const {
    const std::scoped_lock lock(mutex_);
    return failure_;
}

}  // namespace hoplark
