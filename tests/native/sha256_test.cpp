// SHA-256 against the published test vectors (FIPS 180-2, appendix B) and
// at the padding boundaries, whole and in pieces.
#include <gtest/gtest.h>

#include <string>

#include "base/sha256.h"

using namespace quorvex;

namespace {

const char kTwoBlockMessage[] = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const char kTwoBlockDigest[] = "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
const char kMillionADigest[] = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

struct VectorCase {
    std::string message;
    const char* digest;
};

class Sha256Vectors : public testing::TestWithParam<VectorCase> {};

TEST_P(Sha256Vectors, WholeMessage)
{
    EXPECT_EQ(Sha256Hex(GetParam().message), GetParam().digest) << GetParam().message.size() << " bytes";
}

// The published vectors, then runs of "a" whose padding ends just before,
// at and after a block's length field (55, 56 bytes) and the block end (63
// to 65, 119, 120 bytes); those digests are Python's hashlib.sha256.
INSTANTIATE_TEST_SUITE_P(
    Published, Sha256Vectors,
    testing::Values(VectorCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                    VectorCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                    VectorCase{kTwoBlockMessage, kTwoBlockDigest},
                    VectorCase{std::string(1000000, 'a'), kMillionADigest},
                    VectorCase{std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
                    VectorCase{std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
                    VectorCase{std::string(57, 'a'), "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6"},
                    VectorCase{std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
                    VectorCase{std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
                    VectorCase{std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
                    VectorCase{std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
                    VectorCase{std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"}));

struct ChunkCase {
    std::string message;
    size_t chunk;
    const char* digest;
};

void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.message.size() << " bytes in pieces of " << c.chunk;
}

class Sha256Chunks : public testing::TestWithParam<ChunkCase> {};

// A message given in pieces has the digest of the whole message, whatever
// the pieces' size against the 64-byte block.
TEST_P(Sha256Chunks, PiecesGiveTheWholeMessagesDigest)
{
    const ChunkCase& c = GetParam();
    Sha256 hash;
    for (size_t at = 0; at < c.message.size(); at += c.chunk)
        hash.Update(std::string_view(c.message).substr(at, c.chunk));
    EXPECT_EQ(DigestHex(hash.Finish()), c.digest);
}

INSTANTIATE_TEST_SUITE_P(Published, Sha256Chunks,
                         testing::Values(ChunkCase{kTwoBlockMessage, 1, kTwoBlockDigest},
                                         ChunkCase{kTwoBlockMessage, 3, kTwoBlockDigest},
                                         ChunkCase{kTwoBlockMessage, 55, kTwoBlockDigest},
                                         ChunkCase{std::string(1000000, 'a'), 1, kMillionADigest},
                                         ChunkCase{std::string(1000000, 'a'), 63, kMillionADigest},
                                         ChunkCase{std::string(1000000, 'a'), 64, kMillionADigest},
                                         ChunkCase{std::string(1000000, 'a'), 65, kMillionADigest},
                                         ChunkCase{std::string(1000000, 'a'), 30000, kMillionADigest},
                                         ChunkCase{std::string(1000000, 'a'), 999999, kMillionADigest}));

// Finishing starts a new message: the same object gives the next digest
// as a fresh one would, and empty pieces change nothing.
TEST(Sha256, FinishStartsANewMessage)
{
    Sha256 hash;
    hash.Update(std::string(1000, 'x'));
    (void)hash.Finish();
    hash.Update("");
    hash.Update("ab");
    hash.Update("");
    hash.Update("c");
    EXPECT_EQ(DigestHex(hash.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(DigestHex(hash.Finish()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
