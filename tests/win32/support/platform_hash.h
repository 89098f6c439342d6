#pragma once
// The platform's own SHA-256 (the system's cryptographic provider), the
// independent oracle for the digests the installer keeps of its records.

#include <string>

namespace test {

// The digest of the bytes in lower-case hexadecimal; a text in angle
// brackets when the platform has no SHA-256 provider.
std::string PlatformSha256(const std::string& bytes);

}  // namespace test
