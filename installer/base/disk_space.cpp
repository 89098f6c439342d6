#include "base/disk_space.h"

#include <windows.h>

#include "base/system_functions.h"

namespace quorvex {

namespace {

bool FreeKilobytesByClusters(const Text& drive, uint64_t& kilobytes)
{
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceA(drive.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return false;
    kilobytes = static_cast<uint64_t>(sectorsPerCluster) * bytesPerSector * freeClusters / 1024;
    return true;
}

}  // namespace

bool FreeKilobytes(const Text& folder, uint64_t& kilobytes, FreeSpaceQuery query)
{
    const Text drive = folder.Left(3);
    // The first Windows 95 has only the cluster-based query, which cannot
    // count beyond 2 GB there.
    using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    const auto freeSpaceEx = query == FreeSpaceQuery::kNewestAvailable
                                 ? FindSystemFunction<FreeSpaceEx>("kernel32.dll", "GetDiskFreeSpaceExA")
                                 : nullptr;
    if (freeSpaceEx == nullptr)
        return FreeKilobytesByClusters(drive, kilobytes);
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER free{};
    if (!freeSpaceEx(drive.c_str(), &available, &total, &free))
        return false;
    kilobytes = available.QuadPart / 1024;
    return true;
}

}  // namespace quorvex
