/*
 * Hashes an open file with SHA-256 from its current position to its end, in 64 KiB reads, and
 * hands back the hexadecimal digest.
 */
#include "base/file_digest.h"

#include <vector>

#include "base/handles.h"
#include "base/sha256.h"

namespace quorvex {

bool DigestOfOpenFile(HANDLE file, Text& hex)
{
    Sha256 hash;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return false;
        // A successful read of zero bytes marks the end of the file.
        if (read == 0)
            break;
        hash.Update(buffer.data(), read);
    }
    // `hex` is set only here, so a failed read leaves it untouched.
    hex = Text(DigestHex(hash.Finish()));
    return true;
}

}  // namespace quorvex
