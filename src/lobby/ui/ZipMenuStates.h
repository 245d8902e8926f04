#pragma once

#include <string_view>

namespace hoplark {

/// The zip menu's moves; each value's name is the name of the state that its state machine plays.
enum class ZipMenuStates {
    ZipMenuGameOpen = 0,
    ZipMenuGameClose = 1,
    ZipMenuOpen = 2,
    ZipMenuClose = 3,
    ZipMenuAppear = 4,
    ZipMenuDisAppear = 5,
    ZipMenuHidden = 6,
};

constexpr std::string_view StateName(ZipMenuStates state) {
    constexpr std::string_view names[] = {"ZipMenuGameOpen", "ZipMenuGameClose", "ZipMenuOpen",  "ZipMenuClose",
                                          "ZipMenuAppear",   "ZipMenuDisAppear", "ZipMenuHidden"};
    return names[static_cast<int>(state)];
}

}  // namespace hoplark
