#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/ProfileRequest.h"
#include "social/friends/FriendsPlayerEntry.h"

namespace hoplark::FriendsReplies {

/// The friends client's error as a message; empty for none.
template <class Error>
std::string ErrorText(const Error& error) {
    if constexpr (std::is_pointer_v<Error>) {
        return !error ? std::string() : std::string(error->what()).empty() ? "error" : error->what();
    } else if constexpr (std::is_same_v<Error, std::exception_ptr>) {
        if (!error) return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            return *failure.what() ? failure.what() : "error";
        } catch (...) {
            return "error";
        }
    } else {
        return std::string(error);
    }
}

/// Whether the request was refused only because another of its kind is still in flight: that one's answer is coming,
/// so this is no failure to show.
inline bool IsBusy(const std::exception* error) {
    return dynamic_cast<const ProfileRequest::BusyException*>(error) != nullptr;
}

inline const FriendsPlayerEntry& EntryOf(const FriendsPlayerEntry& entry) {
    return entry;
}
inline const FriendsPlayerEntry& EntryOf(const std::shared_ptr<FriendsPlayerEntry>& entry) {
    return *entry;
}

/// The rows of an answer, copied: the panel keeps them past the call, while the client replaces its own.
template <class List>
std::vector<FriendsPlayerEntry> Copy(const List& list) {
    std::vector<FriendsPlayerEntry> rows;
    for (const auto& entry : list) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(entry)>, FriendsPlayerEntry>) {
            if (!entry) continue;
        }
        rows.push_back(EntryOf(entry));
    }
    return rows;
}

}  // namespace hoplark::FriendsReplies
