#pragma once

#include <functional>
#include <string>

#include "engine/content/Content.h"

namespace hoplark {

class Texture;

/// Whether a banner is still worth showing when its turn comes.
using NotifyPopupValidation = std::function<bool()>;

/// One banner of the lobby's queue: what it says, its picture, and what a tap on it opens.
struct NotifyPopup {
    std::string title;
    std::string message;
    Asset<Texture> icon;  ///< none hides the banner's picture
    std::function<void()> action;
    /// A banner without one is never shown.
    NotifyPopupValidation validation;
};

}  // namespace hoplark
