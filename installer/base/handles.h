#pragma once
// The installer's names for the owners of platform objects (one template,
// winapi/owner.h, shared with the launcher).

#include <windows.h>

#include "winapi/com_pointer.h"
#include "winapi/gdi_owners.h"
#include "winapi/handles.h"

namespace quorvex {

using winapi::BitmapOwner;
using winapi::BrushOwner;
using winapi::ComPointer;
using winapi::FindHandle;
using winapi::FontOwner;
using winapi::GdiObject;
using winapi::LibraryHandle;
using winapi::MemoryDc;
using winapi::PaletteOwner;
using winapi::RegistryKey;
using winapi::SelectedObject;
using winapi::UniqueHandle;
using winapi::WindowDc;

}  // namespace quorvex
