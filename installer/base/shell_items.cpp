/*
 * Lists the names of the folders directly inside a special folder through the shell's folder
 * interfaces, and frees what the shell allocates with its own allocator. ShellItemList owns each
 * id list; StrRetText turns a returned display name into text.
 */
#include "base/shell_items.h"

#include "base/handles.h"

namespace quorvex {

namespace {

// The text of a display name the shell returned in one of its three forms.
Text StrRetText(STRRET& name, LPCITEMIDLIST item)
{
    switch (name.uType) {
    case STRRET_WSTR: {
        char buffer[MAX_PATH] = {};
        if (name.pOleStr != nullptr) {
            // The last byte is never written, so the text stays terminated if it is cut short; the
            // wide text belongs to the caller and is freed here.
            WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
            FreeShellMemory(name.pOleStr);
        }
        return Text(buffer);
    }
    case STRRET_OFFSET:
        // In this form the name lies inside the item's id list, uOffset bytes from its start.
        return Text(reinterpret_cast<const char*>(item) + name.uOffset);
    case STRRET_CSTR:
        return Text(name.cStr);
    default:
        return Text();
    }
}

}  // namespace

ShellItemList::~ShellItemList()
{
    FreeShellMemory(list_);
}

void FreeShellMemory(void* block)
{
    IMalloc* allocator = nullptr;
    if (block != nullptr && SUCCEEDED(SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(block);
        allocator->Release();
    }
}

std::vector<Text> ShellSubfolderNames(int specialFolder)
{
    std::vector<Text> names;
    ShellItemList folder;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, specialFolder, folder.Receive())) || folder.Get() == nullptr)
        return names;
    ComPointer<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.Receive())) || !desktop)
        return names;
    ComPointer<IShellFolder> programs;
    if (FAILED(desktop->BindToObject(folder.Get(), nullptr, IID_IShellFolder, programs.ReceiveVoid())) || !programs)
        return names;
    ComPointer<IEnumIDList> children;
    // S_FALSE with no enumerator means an empty folder.
    if (programs->EnumObjects(nullptr, SHCONTF_FOLDERS, children.Receive()) != S_OK || !children)
        return names;
    for (;;) {
        // Declared inside the loop so each child's id list is freed before the next is fetched.
        ShellItemList child;
        ULONG fetched = 0;
        if (children->Next(1, child.Receive(), &fetched) != S_OK || fetched == 0)
            break;
        STRRET name = {};
        name.uType = STRRET_CSTR;
        // SHGDN_INFOLDER with SHGDN_FORPARSING asks for the name relative to the folder in its
        // parsing form.
        if (SUCCEEDED(programs->GetDisplayNameOf(child.Get(), SHGDN_INFOLDER | SHGDN_FORPARSING, &name))) {
            Text text = StrRetText(name, child.Get());
            if (!text.IsEmpty())
                names.push_back(text);
        }
    }
    return names;
}

}  // namespace quorvex
