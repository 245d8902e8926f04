#pragma once

namespace hoplark {

/// The pages of on-screen controls in the camera scene.
enum class ARInteractionPage {
    Main,      ///< the augmented-reality controls
    SnapShot,  ///< the photo just taken, with its controls
    Share,     ///< not shown
    Overlay,   ///< the frame shown while the photo is taken
    QRScan,    ///< the code scanner's controls
    None,      ///< nothing shown yet
};

}  // namespace hoplark
