// Well-known folder names expanded against the real Wine registry and shell.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "base/files.h"
#include "ops/folder_macros.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// Registry path under HKEY_LOCAL_MACHINE that each program's key is appended to; the trailing
// backslash makes the program name a subkey.
const char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Runs ExpandFolderName and checks its result against the expectation. The output starts as
// "stale", so a failed call that leaves it untouched shows up as a non-empty value. Returns the
// expanded text, which is empty on failure.
std::string Expand(const std::string& text, bool expectSuccess = true)
{
    Text expanded("stale");
    bool ok = ExpandFolderName(Text(text), expanded);
    EXPECT_EQ(ok, expectSuccess) << text;
    if (!ok) {
        EXPECT_TRUE(expanded.IsEmpty()) << text;
    }
    return expanded.str();
}

// The Windows folder as the platform reports it; the %Windows% and %system32% expansions are
// compared with it.
std::string PlatformWindows()
{
    char path[MAX_PATH] = {};
    GetWindowsDirectoryA(path, MAX_PATH);
    return path;
}

TEST(FolderNames, PlatformFoldersInAnyCase)
{
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(Expand("%Windows%\\Fonts"), PlatformWindows() + "\\Fonts");
    EXPECT_EQ(Expand("%wInDoWs%"), PlatformWindows());
    EXPECT_EQ(Expand("%SYSTEM%\\drivers"), std::string(system) + "\\drivers");
    // %system32% is expected as the Windows folder plus "\System32", not as the value
    // GetSystemDirectoryA gives for %SYSTEM%.
    EXPECT_EQ(Expand("%system32%\\x"), PlatformWindows() + "\\System32\\x");
}

TEST(FolderNames, TextWithoutMarkIsUnchanged)
{
    EXPECT_EQ(Expand("C:\\Tools"), "C:\\Tools");
    EXPECT_EQ(Expand(""), "");
    // A mark that does not open the text is left alone, unlike the unknown name that fails below.
    EXPECT_EQ(Expand("Windows%x%"), "Windows%x%");
}

TEST(FolderNames, MalformedOrUnknownNamesFail)
{
    // Each of these fails: an unclosed mark, a lone mark, an unknown name, AppPath without a
    // program name, and an argument given to a name that takes none.
    Expand("%Windows", false);
    Expand("%", false);
    Expand("%NoSuchFolder%\\x", false);
    Expand("%AppPath%", false);
    Expand("%Windows:arg%", false);
}

TEST(FolderNames, ProgramFilesFromTheRegistry)
{
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion";
    test::ScopedRegistryValue value(HKEY_LOCAL_MACHINE, key, "ProgramFilesDir");
    value.Set("D:\\Programs");
    EXPECT_EQ(Expand("%Program Files%\\Tool"), "D:\\Programs\\Tool");
    // An empty ProgramFilesDir and a missing one both fail rather than yield a path that begins at
    // the root.
    value.Set("");
    Expand("%Program Files%\\Tool", false);
    value.Remove();
    Expand("%Program Files%", false);
}

TEST(FolderNames, AppPathPrefersThePathValue)
{
    test::ScopedRegistryKey app(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "QuorvexTestTool.exe");
    ASSERT_TRUE(app.Created());
    // The unnamed default value holds the program's full path. The "Path" value wins when both
    // exist, and the program name matches in any case.
    app.SetString(nullptr, "C:\\Elsewhere\\QuorvexTestTool.exe");
    app.SetString("Path", "C:\\Tools\\Quorvex");
    EXPECT_EQ(Expand("%AppPath:QuorvexTestTool.exe%\\Data"), "C:\\Tools\\Quorvex\\Data");
    EXPECT_EQ(Expand("%APPPATH:quorvextesttool.EXE%"), "C:\\Tools\\Quorvex");
}

TEST(FolderNames, AppPathFallsBackToTheProgramsFolder)
{
    test::ScopedRegistryKey plain(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "QuorvexPlain.exe");
    ASSERT_TRUE(plain.Created());
    plain.SetString(nullptr, "C:\\Deep\\Folder\\QuorvexPlain.exe");
    // With no Path value, the folder of the default value is used:
    // "C:\Deep\Folder\QuorvexPlain.exe" gives "C:\Deep\Folder".
    EXPECT_EQ(Expand("%AppPath:QuorvexPlain.exe%\\Sub"), "C:\\Deep\\Folder\\Sub");

    test::ScopedRegistryKey quoted(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "QuorvexQuoted.exe");
    // Surrounding quotes are stripped before the folder is taken.
    quoted.SetString(nullptr, "\"C:\\Program Files\\Q\\QuorvexQuoted.exe\"");
    EXPECT_EQ(Expand("%AppPath:QuorvexQuoted.exe%"), "C:\\Program Files\\Q");

    // A "Path" value longer than its buffer counts as unreadable.
    test::ScopedRegistryKey longPath(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "QuorvexLong.exe");
    longPath.SetString("Path", "C:\\" + std::string(300, 'p'));
    longPath.SetString(nullptr, "C:\\Short\\QuorvexLong.exe");
    // The unreadable Path is passed over, so the default value's folder is used.
    EXPECT_EQ(Expand("%AppPath:QuorvexLong.exe%"), "C:\\Short");
}

TEST(FolderNames, AppPathWithoutAnyFolderFails)
{
    // A missing key, a key with no values and a default value without a folder all fail.
    Expand("%AppPath:QuorvexMissingTool.exe%", false);
    test::ScopedRegistryKey bare(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "QuorvexBare.exe");
    ASSERT_TRUE(bare.Created());
    Expand("%AppPath:QuorvexBare.exe%", false);
    bare.SetString(nullptr, "QuorvexBare.exe");  // a program name without folder
    Expand("%AppPath:QuorvexBare.exe%", false);
}

TEST(FolderNames, AppPathRefusesNamesThatReachOtherKeys)
{
    // This nested key really exists, so a name containing a separator would reach it. Separators
    // of either kind, parent references and an empty name must all be refused.
    test::ScopedRegistryKey nested(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "QuorvexOuter\\inner.exe");
    ASSERT_TRUE(nested.Created());
    nested.SetString("Path", "C:\\Nested");
    Expand("%AppPath:QuorvexOuter\\inner.exe%", false);
    Expand("%AppPath:QuorvexOuter/inner.exe%", false);
    Expand("%AppPath:..\\..\\..%", false);
    Expand("%AppPath:..%", false);
    Expand("%AppPath:%", false);
}

TEST(FolderNames, OfficeWordNewestVersionFirst)
{
    const std::string office = "Software\\Microsoft\\Office\\";
    for (const char* newer : {"15.0", "14.0", "13.0"}) {
        // The test only creates 12.0 and 9.0. An existing newer version would be chosen instead
        // and change the expected paths.
        if (test::RegistryKeyExists(HKEY_LOCAL_MACHINE, office + newer + "\\Word\\InstallRoot"))
            GTEST_SKIP() << "the prefix has a word processor of its own";
    }
    Expand("%OfficeWord%", false);
    test::ScopedRegistryKey twelve(HKEY_LOCAL_MACHINE, office + "12.0\\Word\\InstallRoot");
    test::ScopedRegistryKey nine(HKEY_LOCAL_MACHINE, office + "9.0\\Word\\InstallRoot");
    ASSERT_TRUE(twelve.Created());
    ASSERT_TRUE(nine.Created());
    nine.SetString("Path", "C:\\Office9\\");
    // The 9.0 Path ends in a backslash, so "Startup" joins without one being added.
    EXPECT_EQ(Expand("%OfficeWord%Startup"), "C:\\Office9\\Startup");
    twelve.SetString("Path", "\"C:\\Office12\\\"");
    // Once 12.0 has a Path it is chosen over 9.0, and its quotes are stripped.
    EXPECT_EQ(Expand("%officeword%Startup"), "C:\\Office12\\Startup");
}

TEST(SpecialFolders, TheSixFoldersAreTheShellsOwn)
{
    struct Folder {
        int id;
        int shellId;
    };
    // Pairs each of the program's folder ids with the shell CSIDL whose path it must equal.
    const Folder folders[] = {{kFolderPrograms, CSIDL_PROGRAMS},
                              {kFolderStartup, CSIDL_STARTUP},
                              {kFolderDesktop, CSIDL_DESKTOPDIRECTORY},
                              {kFolderCommonPrograms, CSIDL_COMMON_PROGRAMS},
                              {kFolderCommonStartup, CSIDL_COMMON_STARTUP},
                              {kFolderCommonDesktop, CSIDL_COMMON_DESKTOPDIRECTORY}};
    for (const Folder& folder : folders) {
        Text path = SpecialFolderPath(folder.id);
        EXPECT_FALSE(path.IsEmpty()) << folder.id;
        EXPECT_EQ(path.str(), test::ShellFolderPath(folder.shellId)) << folder.id;
        // Paths carry no trailing backslash and must exist on disk.
        EXPECT_NE(path.Last(), '\\') << folder.id;
        EXPECT_TRUE(FolderExists(path)) << folder.id << " " << path.str();
    }
    // The per-user and all-users Programs folders differ, and an unknown id yields empty text.
    EXPECT_NE(SpecialFolderPath(kFolderPrograms), SpecialFolderPath(kFolderCommonPrograms));
    EXPECT_TRUE(SpecialFolderPath(0x7777).IsEmpty());
}

}  // namespace
