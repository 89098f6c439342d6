#pragma once
// A whole file mapped read-only: read sharing, read-only mapping, one view.

#include <string_view>

#include "base/handles.h"
#include "base/text.h"

namespace quorvex {

class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const Text& path) { Open(path); }
    ~MappedFile() { Close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Open(const Text& path);
    void Close();
    bool HasView() const { return view_ != nullptr; }

    // The script text: up to the end of the file or the first NUL byte.
    // Empty when the file could not be mapped.
    std::string_view Content() const;

private:
    UniqueHandle file_;
    UniqueHandle mapping_;
    const char* view_ = nullptr;
    size_t size_ = 0;
};

}  // namespace quorvex
