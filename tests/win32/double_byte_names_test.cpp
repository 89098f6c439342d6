// A medium written for a Japanese (code page 932) or Traditional Chinese
// (950) system: its program group, shortcut titles, installation folder and
// "%AppPath:...%" program name are double-byte text whose second bytes are
// backslashes and bars ("ソ" 83 5C, "ポ" 83 7C, "功" A5 5C). The real
// installer installs it silently, the links lie where the shell says with
// those names, and the removal takes them all. Run by scripts/languages
// under ja_JP and zh_TW (the system code page follows the system language);
// skipped in other runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "base/registry.h"
#include "win32/support/medium.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

struct DoubleByteNames {
    UINT codePage;
    const char* group;
    const char* title;         // a link in the group
    const char* desktopTitle;  // a link on the user's desktop
    const char* program;       // registered under "App Paths"
    const char* programFolder;
    const char* installFolder;  // below the program's folder
};

// Each name ends in a character whose second byte is no separator: a folder
// is joined to the next name by its last byte.
const DoubleByteNames kNames[] = {
    // ポータブル ソフト, ペンタブレット ソフトウェア, ポインタ, ソポ.exe, ソフト, ポータブル
    {932, "\x83\x7C\x81\x5B\x83\x5E\x83\x75\x83\x8B \x83\x5C\x83\x74\x83\x67",
     "\x83\x79\x83\x93\x83\x5E\x83\x75\x83\x8C\x83\x62\x83\x67 \x83\x5C\x83\x74\x83\x67\x83\x45\x83\x46\x83\x41",
     "\x83\x7C\x83\x43\x83\x93\x83\x5E", "\x83\x5C\x83\x7C.exe", "\x83\x5C\x83\x74\x83\x67",
     "\x83\x7C\x81\x5B\x83\x5E\x83\x75\x83\x8B"},
    // 功能 成功, 成功 功能, 功能, 功.exe, 功能, 功能 成功 功能
    {950, "\xA5\x5C\xAF\xE0 \xA6\xA8\xA5\x5C\xAF\xE0", "\xA6\xA8\xA5\x5C \xA5\x5C\xAF\xE0", "\xA5\x5C\xAF\xE0",
     "\xA5\x5C.exe", "\xA5\x5C\xAF\xE0", "\xA5\x5C\xAF\xE0 \xA6\xA8\xA5\x5C\xAF\xE0"},
};

const char kProduct[] = "Double Byte Tablet";

TEST(InstallerLanguage, DoubleByteNamesAreInstalledAndRemoved)
{
    const DoubleByteNames* names = nullptr;
    for (const DoubleByteNames& each : kNames) {
        if (each.codePage == GetACP())
            names = &each;
    }
    if (names == nullptr)
        GTEST_SKIP() << "run by scripts/languages under a Japanese or Traditional Chinese system";

    test::ScratchFolder base("dbcs");
    const std::string programFolder = base / names->programFolder;
    ASSERT_TRUE(CreateDirectoryA(programFolder.c_str(), nullptr)) << GetLastError();
    // Only the default value: the folder is cut from the program's path.
    test::ScopedRegistryKey appPath(HKEY_LOCAL_MACHINE, std::string("Software\\Microsoft\\Windows\\CurrentVersion\\"
                                                                    "App Paths\\") +
                                                            names->program);
    ASSERT_TRUE(appPath.Created());
    appPath.SetString(nullptr, programFolder + "\\" + names->program);

    test::Medium medium(std::string("[App]\nAppName=\"") + kProduct + "\"\nProduceName=" + kProduct +
                        "\nDefDir=%AppPath:" + names->program +
                        "%\\" + names->installFolder + "\nDefPMGroup=" + names->group +
                        ",0\n[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
                        "[SetupApps]\nMain=1,MainItem,MainFiles,MainLinks,,,,,\n[MainItem]\nDefInstall=Y\n"
                        "[MainFiles]\nTool,1-1:tool.txt,1:tool.txt,N,Y,0\n"
                        "[MainLinks]\ntool.txt," +
                        names->title + ",0\ntool.txt," + names->desktopTitle + ",-3\n");
    medium.AddFile("tool.txt", "tool");
    test::ScratchFolder logs("dbcs-log");
    const std::string installed = programFolder + "\\" + names->installFolder;
    const std::string group = test::ShellFolderPath(CSIDL_PROGRAMS) + "\\" + names->group;
    const std::string groupLink = group + "\\" + names->title + ".lnk";
    const std::string desktopLink = test::ShellFolderPath(CSIDL_DESKTOPDIRECTORY) + "\\" + names->desktopTitle + ".lnk";

    EXPECT_EQ(medium.Run("/S /NODRV /LOG:" + logs / "installation.log"), 0) << test::ReadFileBytes(logs / "installation.log");
    EXPECT_EQ(test::ReadFileBytes(installed + "\\tool.txt"), "tool");
    EXPECT_TRUE(test::FileExistsAt(groupLink)) << groupLink;
    EXPECT_TRUE(test::FileExistsAt(desktopLink)) << desktopLink;
    // The uninstall key names the installation folder, as the removal reads it.
    char folder[MAX_PATH] = {};
    LONG size = sizeof folder;
    const std::string key = std::string("SetupExt\\") + kProduct;
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), folder, &size), ERROR_SUCCESS)
        << test::ReadFileBytes(logs / "installation.log");
    EXPECT_EQ(std::string(folder), installed);
    // Nothing beside them with a name cut at a second byte.
    EXPECT_EQ(test::NamesIn(base.Path()), std::vector<std::string>{names->programFolder});
    EXPECT_EQ(test::NamesIn(programFolder), std::vector<std::string>{names->installFolder});

    const std::string log = logs / "removal.log";
    EXPECT_EQ(medium.Run(std::string("/S /@SetupExt\\") + kProduct + " /LOG:" + log), 0) << test::ReadFileBytes(log);
    EXPECT_FALSE(test::FileExistsAt(installed + "\\tool.txt"));
    EXPECT_FALSE(test::FileExistsAt(groupLink)) << groupLink;
    EXPECT_FALSE(test::FileExistsAt(desktopLink)) << desktopLink;
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, std::string("SetupExt\\") + kProduct));

    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(std::string("SetupExt\\") + kProduct));
    test::RemoveTree(group);
    DeleteFileA(desktopLink.c_str());
}

}  // namespace
