/*
 * Makes a fresh P-256 key and a certificate signed with that same key, and returns both as PEM
 * text. MakeSelfSigned fills in the fields, name and extensions, signs, and then prints to memory.
 * Every OpenSSL result passes through Check or Own, so a failure at any step throws and frees what
 * was made so far.
 */
#include "platform/http/Certificate.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "platform/Crypto.h"

namespace hoplark {
namespace {

/// It is valid from well before today, so that a machine whose clock is put back still trusts its own backend.
constexpr int kDaysBefore = 365;
// That is 10950 days, a little under 30 calendar years.
constexpr int kDaysAfter = 30 * 365;

void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot make a certificate");
}

// Throws on null, so callers can use the result without a check of their own.
template <class T, class Free>
std::unique_ptr<T, Free> Own(T* object, Free free) {
    Check(object != nullptr);
    return {object, free};
}

// Builds the text OpenSSL parses for this extension: "localhost" and "::1" give
// "DNS:localhost,IP:::1".
std::string AlternativeNames(const std::vector<std::string>& hosts) {
    std::vector<std::string> names;
    for (const std::string& host : hosts) {
        // Only whether the text parses matters, not the address itself; in6_addr has room for
        // either family.
        in6_addr address;
        const bool numeric = inet_pton(AF_INET, host.c_str(), &address) || inet_pton(AF_INET6, host.c_str(), &address);
        names.push_back((numeric ? "IP:" : "DNS:") + host);
    }
    return fmt::format("{}", fmt::join(names, ","));
}

void Extend(X509* certificate, int kind, const std::string& value) {
    // X509_add_ext stores a copy, so this one can be freed on return.
    const auto extension = Own(X509V3_EXT_conf_nid(nullptr, nullptr, kind, value.c_str()), X509_EXTENSION_free);
    Check(X509_add_ext(certificate, extension.get(), -1));
}

/// Trust stores look certificates up by name, so no two may share one.
void GiveUniqueName(X509* certificate) {
    // Eight random bytes give 16 hex digits. The serial number is 1 in each certificate made here,
    // so only this name and the key tell two apart.
    const std::string text = "Hoplark " + Crypto::ToHex(Crypto::RandomBytes(8));
    X509_NAME* name = X509_get_subject_name(certificate);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(text.c_str()), -1,
                                     -1, 0));
    // A self-signed certificate names itself as issuer, so this must follow the change to the
    // subject.
    Check(X509_set_issuer_name(certificate, name));
}

template <class Write>
std::string Pem(Write write) {
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free);
    Check(write(memory.get()));
    char* text = nullptr;
    // `text` points into the BIO's own memory, so it is copied before the BIO is freed.
    const long size = BIO_get_mem_data(memory.get(), &text);
    return std::string(text, size);
}

}  // namespace

Certificate Certificate::MakeSelfSigned(const std::vector<std::string>& hosts) {
    const auto key = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const auto owned = Own(X509_new(), X509_free);
    X509* certificate = owned.get();
    Check(X509_set_version(certificate, X509_VERSION_3));
    Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1));
    Check(X509_time_adj_ex(X509_getm_notBefore(certificate), -kDaysBefore, 0, nullptr));
    Check(X509_time_adj_ex(X509_getm_notAfter(certificate), kDaysAfter, 0, nullptr));
    Check(X509_set_pubkey(certificate, key.get()));
    GiveUniqueName(certificate);
    // Trusting this certificate must not mean trusting others signed with its key.
    Extend(certificate, NID_basic_constraints, "critical,CA:FALSE");
    Extend(certificate, NID_ext_key_usage, "serverAuth");
    Extend(certificate, NID_subject_alt_name, AlternativeNames(hosts));
    // The signature covers the fields set above, so signing has to come after them all.
    Check(X509_sign(certificate, key.get(), EVP_sha256()));
    return {Pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate); }), Pem([&](BIO* out) {
                return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

}  // namespace hoplark
