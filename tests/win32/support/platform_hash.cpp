#include "win32/support/platform_hash.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>

// The build declares only what Windows NT 4.0 has; the platform's SHA-256
// provider (Windows XP SP3 on, and Wine) is named by its published numbers.
#ifndef PROV_RSA_AES
#define PROV_RSA_AES 24
#endif
#ifndef CALG_SHA_256
#define CALG_SHA_256 (ALG_CLASS_HASH | ALG_TYPE_ANY | 12)
#endif

namespace test {

std::string PlatformSha256(const std::string& bytes)
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
        return "<no provider>";
    std::string hex = "<no hash>";
    HCRYPTHASH hash = 0;
    if (CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
        BYTE digest[32] = {};
        DWORD size = sizeof digest;
        if (CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0) &&
            CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0)) {
            hex.clear();
            for (DWORD i = 0; i < size; ++i) {
                char pair[3];
                snprintf(pair, sizeof pair, "%02x", digest[i]);
                hex += pair;
            }
        }
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    return hex;
}

}  // namespace test
