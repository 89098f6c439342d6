/*
 * Looks up GetDiskFreeSpaceExA at run time and falls back to the cluster query on kernels without
 * it; both give kilobytes rounded down.
 */
#include "base/disk_space.h"

#include <windows.h>

namespace quorvex {

bool FreeKilobytes(const Text& folder, uint64_t& kilobytes)
{
    Text drive = folder.Left(3);
    using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    auto freeSpaceEx = reinterpret_cast<FreeSpaceEx>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")));
    if (freeSpaceEx != nullptr) {
        ULARGE_INTEGER available{};
        ULARGE_INTEGER total{};
        ULARGE_INTEGER free{};
        if (!freeSpaceEx(drive.c_str(), &available, &total, &free))
            return false;
        // The bytes available to the caller, which can be less than the drive's total free bytes.
        kilobytes = available.QuadPart / 1024;
        return true;
    }
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceA(drive.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return false;
    // The first factor is widened before multiplying: 8 sectors × 512 bytes × 1,000,000 clusters
    // is 4,096,000,000 bytes, past the DWORD range, giving 4,000,000 KB.
    kilobytes = static_cast<uint64_t>(sectorsPerCluster) * bytesPerSector * freeClusters / 1024;
    return true;
}

}  // namespace quorvex
