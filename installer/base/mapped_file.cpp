/*
 * Opens a file for reading, maps the whole of it, and hands out its text up to the first NUL byte.
 * Close releases the view, the mapping and the file in that order, and Open calls it first.
 */
#include "base/mapped_file.h"

#include <cstring>

namespace quorvex {

bool MappedFile::Open(const Text& path)
{
    // Reopening releases whatever the earlier Open left behind.
    Close();
    file_.Reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_)
        return false;
    DWORD high = 0;
    DWORD low = GetFileSize(file_.Get(), &high);
    // INVALID_FILE_SIZE can also be a real low part of a size, so only a set error marks failure.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return false;
    if (high != 0 || low == 0) {
        // Empty files cannot be mapped; files over 4 GiB are no scripts.
        return false;
    }
    mapping_.Reset(CreateFileMappingA(file_.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping_)
        return false;
    view_ = static_cast<const char*>(MapViewOfFile(mapping_.Get(), FILE_MAP_READ, 0, 0, 0));
    // After a failure here the file and mapping handles stay held until Close or the destructor.
    // HasView still reports false.
    if (view_ == nullptr)
        return false;
    // The size is set only once the view exists, so Content never reads beyond a mapping.
    size_ = low;
    return true;
}

void MappedFile::Close()
{
    if (view_ != nullptr)
        UnmapViewOfFile(view_);
    view_ = nullptr;
    size_ = 0;
    mapping_.Reset();
    file_.Reset();
}

std::string_view MappedFile::Content() const
{
    if (view_ == nullptr)
        return std::string_view();
    const void* nul = std::memchr(view_, '\0', size_);
    // Without a NUL byte the whole file is the text.
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - view_) : size_;
    return std::string_view(view_, length);
}

}  // namespace quorvex
