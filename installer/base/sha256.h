#pragma once
// SHA-256 (FIPS 180-4) of bytes given in pieces of any size. Portable: the
// oldest systems the installer runs on have no hashing service of their
// own, and the digest of an uninstall record must be the same on all of
// them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

class Sha256 {
public:
    static constexpr size_t kDigestSize = 32;
    using Digest = std::array<uint8_t, kDigestSize>;

    Sha256();
    // Adds the next bytes of the message.
    void Update(const void* bytes, size_t count);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything added; the object then starts a new message.
    Digest Finish();

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_{};
    size_t filled_ = 0;       // bytes waiting in block_
    uint64_t totalBytes_ = 0;  // the message length so far
};

// The digest as 64 lower-case hexadecimal digits.
std::string DigestHex(const Sha256::Digest& digest);

// The lower-case hexadecimal digest of one whole message.
std::string Sha256Hex(std::string_view bytes);

}  // namespace quorvex
