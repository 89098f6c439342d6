#pragma once
// The shell's item id lists and folder interface.

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "base/text.h"

namespace quorvex {

// Owns an item id list that the shell allocated and frees it with the
// shell's allocator.
class ShellItemList {
public:
    ShellItemList() = default;
    explicit ShellItemList(LPITEMIDLIST list) : list_(list) {}
    ~ShellItemList();
    ShellItemList(const ShellItemList&) = delete;
    ShellItemList& operator=(const ShellItemList&) = delete;
    LPITEMIDLIST* Receive() { return &list_; }
    LPCITEMIDLIST Get() const { return list_; }

private:
    LPITEMIDLIST list_ = nullptr;
};

// Frees memory the shell allocated for its caller.
void FreeShellMemory(void* block);

// The names of the folders directly inside a special folder (CSIDL), as the
// shell's folder interface lists them; none when the folder has no place.
std::vector<Text> ShellSubfolderNames(int specialFolder);

}  // namespace quorvex
