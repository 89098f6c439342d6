/*
 * Computes SHA-256 incrementally: Update collects bytes into a 64-byte block and runs Compress on
 * each full one, Compress folds a block into the eight-word state, and Finish pads the message,
 * reads the state out as the digest and resets the object. filled_ and totalBytes_ carry the
 * message between these calls, so the digest depends only on the bytes passed, not on how they
 * were split across Update calls.
 */
#include "base/sha256.h"

#include <cstring>

namespace quorvex {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first
// 64 primes.
constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The first 32 bits of the fractional parts of the square roots of the
// first eight primes.
constexpr std::array<uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t RotateRight(uint32_t value, unsigned count)
{
    // count must lie between 1 and 31, since a shift by 32 is undefined; every caller here passes
    // a constant in that range.
    return (value >> count) | (value << (32 - count));
}

uint32_t ReadBigEndian(const uint8_t* bytes)
{
    // The first byte becomes the most significant, as the algorithm reads its words big-endian.
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

Sha256::Sha256() : state_(kInitialState) {}

void Sha256::Compress(const uint8_t* block)
{
    uint32_t schedule[64];
    for (int i = 0; i < 16; ++i)
        schedule[i] = ReadBigEndian(block + 4 * i);
    // The remaining 48 schedule words each mix four earlier ones, all sums wrapping modulo 2^32
    // through unsigned arithmetic.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = RotateRight(schedule[i - 15], 7) ^ RotateRight(schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
        const uint32_t s1 = RotateRight(schedule[i - 2], 17) ^ RotateRight(schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
        schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t sum1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t first = h + sum1 + choice + kRoundConstants[i] + schedule[i];
        const uint32_t sum0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t second = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    // Adding the round result to the incoming state, rather than replacing it, makes the state
    // after each block depend on every block before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::Update(const void* bytes, size_t count)
{
    const uint8_t* next = static_cast<const uint8_t*>(bytes);
    totalBytes_ += count;
    while (count > 0) {
        // Whole blocks straight from the caller's bytes; the rest waits.
        if (filled_ == 0 && count >= block_.size()) {
            Compress(next);
            next += block_.size();
            count -= block_.size();
            continue;
        }
        // The smaller of what is left and the room in the block: with filled_ 60 and count 10, 4
        // bytes complete the block and 6 start the next.
        const size_t take = count < block_.size() - filled_ ? count : block_.size() - filled_;
        std::memcpy(block_.data() + filled_, next, take);
        filled_ += take;
        next += take;
        count -= take;
        if (filled_ == block_.size()) {
            Compress(block_.data());
            filled_ = 0;
        }
    }
}

Sha256::Digest Sha256::Finish()
{
    // Taken before the padding goes through Update, which raises totalBytes_ as well.
    const uint64_t bitLength = totalBytes_ * 8;
    // One 0x80 byte, zeros up to 56 bytes into a block, the length in bits.
    uint8_t padding[72] = {0x80};
    // With filled_ 3, zeros is 53: the 0x80 and 52 zero bytes, then the length in padding[53..60],
    // 61 bytes that end the block at 64. With filled_ 60 the length cannot fit, so zeros is 60 and
    // 68 bytes close this block and fill one more; filled_ 56 needs the most, 64 + 8 = 72.
    const size_t zeros = (filled_ < 56 ? 56 - filled_ : 120 - filled_);
    for (int i = 0; i < 8; ++i)
        padding[zeros + static_cast<size_t>(i)] = static_cast<uint8_t>(bitLength >> (56 - 8 * i));
    Update(padding, zeros + 8);

    Digest digest{};
    for (size_t i = 0; i < state_.size(); ++i) {
        // Each state word goes out big-endian, word 0 first.
        digest[4 * i] = static_cast<uint8_t>(state_[i] >> 24);
        digest[4 * i + 1] = static_cast<uint8_t>(state_[i] >> 16);
        digest[4 * i + 2] = static_cast<uint8_t>(state_[i] >> 8);
        digest[4 * i + 3] = static_cast<uint8_t>(state_[i]);
    }
    // Resetting here lets the same object hash the next message.
    state_ = kInitialState;
    filled_ = 0;
    totalBytes_ = 0;
    return digest;
}

std::string DigestHex(const Sha256::Digest& digest)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (uint8_t byte : digest) {
        // The high nibble comes first, so the byte 0x3a gives "3a".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string Sha256Hex(std::string_view bytes)
{
    Sha256 hash;
    hash.Update(bytes);
    return DigestHex(hash.Finish());
}

}  // namespace quorvex
