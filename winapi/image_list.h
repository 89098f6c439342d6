#pragma once
// The owner of an image list of the common controls.

#include <windows.h>
#include <commctrl.h>

#include "winapi/owner.h"

namespace winapi {

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle None() { return nullptr; }
    static bool Holds(Handle list) { return list != nullptr; }
    static void Close(Handle list) { ImageList_Destroy(list); }
};
using ImageListOwner = Owner<ImageListTraits>;

}  // namespace winapi
