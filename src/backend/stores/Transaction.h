#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hoplark {

/// One change of the profile that the backend must learn of.
struct Transaction {
    std::string request;  ///< the handler, "?", and the caller's query with a closing "&" if there is one
    std::string body = "{}";
    uint64_t timestamp = 0;  ///< Unix milliseconds

    /// Throws std::invalid_argument for a handler or query that could not stand in a request line.
    static Transaction Make(std::string_view handler, std::string_view query, std::string body, uint64_t timestamp);
};

/// A transaction with its number, as its file holds it and as it is posted.
struct NumberedTransaction : Transaction {
    int number = 0;
    std::string sequence;  ///< in base 36

    /// Nothing for a damaged file.
    static std::optional<NumberedTransaction> FromFileText(std::string_view text);

    std::string RequestLine() const;
    std::string FileText() const { return RequestLine() + '\n' + body; }
};

}  // namespace hoplark
