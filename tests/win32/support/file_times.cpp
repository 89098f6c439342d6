/*
 * Sets and compares a file's last-write time through the Win32 file time calls, reporting any
 * failure as false.
 */
#include "win32/support/file_times.h"

namespace test {

bool SetLastWriteTime(const std::string& path, const FILETIME& time)
{
    // FILE_WRITE_ATTRIBUTES is the access SetFileTime needs, and read and write sharing let the
    // time be set while another handle has the file open.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The null pointers leave the creation and access times as they are.
    const bool done = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
    CloseHandle(file);
    return done;
}

bool LastWriteTimeIs(const std::string& path, const FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
           CompareFileTime(&data.ftLastWriteTime, &time) == 0;
}

}  // namespace test
