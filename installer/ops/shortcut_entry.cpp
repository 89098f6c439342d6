/*
 * Makes and removes the shell links of shortcut entries, and their program group folder.
 * LocationFolder turns an entry's location into a folder: -1 from SpecialFolderOfLocation makes
 * none, 0 means the group folder the caller passes, and any other value is a shell special folder.
 * CreateShortcut notes the link in the journal before CreateShellLink writes it through the
 * shell's link object. RemoveShortcut builds the same path from the folder and the title and
 * deletes the file. Each change on disk is announced to the shell.
 */
#include "ops/shortcut_entry.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "base/files.h"
#include "base/system_lead_bytes.h"
#include "ops/change_journal.h"
#include "ops/folder_macros.h"

namespace quorvex {

namespace {

// The folder a location's link goes into; empty when it makes none.
Text LocationFolder(const ShortcutEntry& entry, const Text& groupFolder)
{
    int folderId = entry.SpecialFolderOfLocation();
    if (folderId < 0)
        return Text();
    // The group folder the caller passes may itself be empty, and SpecialFolderPath can also give
    // an empty text; either way no link is made.
    return folderId == 0 ? groupFolder : SpecialFolderPath(folderId);
}

}  // namespace

Text ShortcutLinkOf(const ShortcutEntry& entry, const Text& groupFolder)
{
    Text folder = LocationFolder(entry, groupFolder);
    return folder.IsEmpty() ? Text() : ShortcutLinkPath(folder, entry.title);
}

Text ProgramGroupFolder(const Text& groupName, bool common)
{
    Text programs = SpecialFolderPath(common ? kFolderCommonPrograms : kFolderPrograms);
    if (programs.IsEmpty())
        return Text();
    return JoinPath(programs, groupName.view());
}

bool MakeProgramGroup(const Text& groupFolder, ChangeJournal& journal)
{
    if (groupFolder.IsEmpty())
        return false;
    // A folder that is already there is not handed to the journal, so only a group this run
    // creates is noted as kGroup.
    if (FolderExists(groupFolder))
        return true;
    if (!journal.MakeFolderTree(groupFolder, JournalKind::kGroup))
        return false;
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHA, groupFolder.c_str(), nullptr);
    // Success is judged by the folder being there afterwards.
    return FolderExists(groupFolder);
}

bool CreateShellLink(const char* linkPath, const char* targetPath, const char* description,
                     const char* workingFolder, const char* arguments)
{
    if (linkPath == nullptr)
        return false;
    ComPointer<IShellLinkA> link;
    // The link object is a COM object, so the calling thread needs COM initialised; otherwise
    // creation fails and so does this function.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.ReceiveVoid())) ||
        !link)
        return false;
    ComPointer<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid())) || !file)
        return false;
    // The results of the setters are not checked: only making the object, converting the path and
    // saving decide the result.
    if (targetPath != nullptr)
        link->SetPath(targetPath);
    if (description != nullptr)
        link->SetDescription(description);
    if (workingFolder != nullptr)
        link->SetWorkingDirectory(workingFolder);
    if (arguments != nullptr)
        link->SetArguments(arguments);
    WCHAR widePath[MAX_PATH] = {};
    // Save takes a wide path, so the path is converted from the system code page; a path longer
    // than MAX_PATH wide characters fails here.
    if (MultiByteToWideChar(CP_ACP, 0, linkPath, -1, widePath, MAX_PATH) == 0)
        return false;
    if (FAILED(file->Save(widePath, TRUE)))
        return false;
    SHChangeNotify(SHCNE_CREATE, SHCNF_PATHA, linkPath, nullptr);
    return true;
}

bool CreateShortcut(const ShortcutEntry& entry, const Text& groupFolder, ChangeJournal& journal)
{
    // A location that makes no link succeeds and does nothing, just as a missing target does.
    if (entry.SpecialFolderOfLocation() < 0)
        return true;
    // Nothing to point at: no file entry matched the target name, or its
    // file was not installed in this run.
    if (entry.targetFolder == nullptr || entry.targetFolder->IsEmpty())
        return true;
    Text folder = LocationFolder(entry, groupFolder);
    // Unlike the cases above, an empty folder or a title that is not a plain file name fails the
    // shortcut.
    if (folder.IsEmpty() || !entry.HasPlainTitle(SystemLeadBytes()))
        return false;
    // The folder is not created here, so a group folder has to exist already, for example through
    // MakeProgramGroup.
    if (!FolderExists(folder))
        return false;
    Text link = ShortcutLinkPath(folder, entry.title);
    Text target = JoinPath(*entry.targetFolder, entry.targetFile.view());
    // A link of that name that is there already is kept, as any file the
    // run writes over.
    if (!journal.NoteFileWrite(link, JournalKind::kLink))
        return false;
    // The title also serves as the link's description, and the target's installed folder as its
    // working folder.
    return CreateShellLink(link.c_str(), target.c_str(), entry.title.c_str(), entry.targetFolder->c_str(), nullptr);
}

bool RemoveShortcut(const ShortcutEntry& entry, const Text& groupFolder)
{
    Text folder = LocationFolder(entry, groupFolder);
    // A title that was refused at installation made no link to remove.
    if (folder.IsEmpty() || !entry.HasPlainTitle(SystemLeadBytes()))
        return true;
    Text link = ShortcutLinkPath(folder, entry.title);
    // A link that is not there counts as removed.
    if (GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    if (!DeleteFileForced(link))
        return false;
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA, link.c_str(), nullptr);
    return true;
}

}  // namespace quorvex
