#pragma once

#include <string>
#include <vector>

namespace hoplark {

/// What a server of our own needs to speak HTTPS. A client trusts it by naming the certificate as its extra CA file.
struct Certificate {
    std::string certificatePem;
    std::string privateKeyPem;  ///< a secret

    /// Valid for these host names and IP addresses.
    static Certificate MakeSelfSigned(const std::vector<std::string>& hosts = {"localhost", "127.0.0.1", "::1"});
};

}  // namespace hoplark
