#include "ops/platform_folders.h"

#include "base/files.h"

namespace quorvex {

PlatformFolders CurrentPlatformFolders(const Text& scriptFolder)
{
    PlatformFolders folders;
    folders.windowsFolder = WindowsFolder();
    folders.systemFolder = SystemFolder();
    // The Windows folder lies on the drive the system was started from; this
    // also holds on the Windows 95 family, which has no SystemDrive variable.
    folders.bootDriveRoot = DriveRootOf(folders.windowsFolder);
    folders.scriptFolder = scriptFolder;
    return folders;
}

}  // namespace quorvex
