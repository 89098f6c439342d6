#pragma once
// Authenticode signatures of the medium's programs (SHA-256, osslsigncode),
// so that the elevated installer and the menu show their publisher instead
// of the "unknown publisher" warning.

#include <filesystem>
#include <string>

namespace qvpack {

struct SigningKey {
    std::string key;          // private key file
    std::string certificate;  // certificate file
    std::string timestamp;    // RFC 3161 server; empty: none
};

// The key is the private half of the certificate's public key (openssl
// reads both): osslsigncode would sign with any key, and the signature
// would not verify.
[[nodiscard]] bool KeyMatchesCertificate(const SigningKey& signing, std::string& error);

// Signs the program in place.
[[nodiscard]] bool SignProgram(const std::filesystem::path& program, const SigningKey& signing, std::string& error);

}  // namespace qvpack
