// Libraries planted where the programs must not look for them: a library
// that only notes that it was loaded lies beside the real Quorvex.exe and
// setup.exe under the names of the libraries they use ("version.dll",
// "lz32.dll", "comctl32.dll", and the tablet's "Cfgmgr32.dll"), and as
// "WINTAB32.DLL" in a folder on the PATH, on a machine without a tablet
// driver. Wine is told to prefer such a library to its own for these names,
// as Windows does for any library that is not a known DLL, except
// "version.dll": Wine's own user32 imports it at load time (Windows' user32
// does not), so under Wine every windowed program would take a planted one
// before its first line. The programs load none of them and end as they do
// without them; that the version library comes from the system folder is
// shown by the check of the imported libraries (ctest deliverables) and by
// SystemLibraries here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/registry.h"
#include "ui/resource_ids.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/launcher_support.h"
#include "win32/support/medium.h"
#include "win32/support/support.h"
#include "win32/support/tablet_rig.h"

using namespace quorvex;

namespace {

using Lines = std::vector<std::string>;

const char kProduct[] = "SetupExt\\Planted Libraries";
const char* const kPlantedNames[] = {"version.dll", "lz32.dll", "comctl32.dll", "Cfgmgr32.dll", "WINTAB32.DLL"};

// The program's folder (also its current folder) and a folder on the PATH
// with the planted library under every name; the tablet driver's library
// set aside in the system folder; Wine told to prefer native libraries of
// these names for `program`.
class PlantedLibraries {
public:
    PlantedLibraries(const std::string& programFolder, const char* program)
        : programFolder_(programFolder),
          overrides_({program}, {"lz32", "comctl32", "cfgmgr32", "wintab32"}, "native,builtin")
    {
        for (const char* name : kPlantedNames) {
            test::PlaceStandin(programFolder_, "planted", name);
            test::PlaceStandin(pathFolder_.Path(), "planted", name);
        }
    }

    // What the planted libraries noted: one line per load.
    Lines Loads() const
    {
        Lines loads = test::ReadLines(programFolder_ + "\\planted.log");
        for (const std::string& line : test::ReadLines(pathFolder_.Path() + "\\planted.log"))
            loads.push_back(line);
        return loads;
    }

private:
    std::string programFolder_;
    test::PathFolder pathFolder_;
    // A machine without a tablet driver: the search for a bare name would
    // go on to the PATH.
    test::SystemStandin noWintab_{nullptr, "WINTAB32.DLL"};
    test::DllOverrides overrides_;
};

// One item: a compressed file that is expanded (the expansion library) and
// a newer version of a program over an older one (the version library),
// with tablet detection, which asks the configuration manager and the
// Wintab library.
std::string Script(const std::string& target)
{
    return "[App]\nAppName=\"Planted Libraries\"\nDefDir=" + target +
           "\nProduceName=Planted Libraries\nAppType=Application\nNoPMInfo=Y\n"
           "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
           "[SetupApps]\nTool=1,ToolItem,ToolFiles\nDriver=2,DriverItem,DriverFiles\n"
           "[ToolItem]\nDefInstall=Y\n"
           "[ToolFiles]\nRead me,1-1:PACKED.TX_,1:Readme.txt,N,Y,0\nTool,1-1:TOOL.EX_,1:tool.exe,N,Y,0\n"
           "[DriverItem]\nDefInstall=N\nDeviceType=2\n"
           "[DriverFiles]\nDriver,1-1:usb.sys,1:usb.sys,N,Y,0\n";
}

class LibraryPlanting : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kProduct));
        test::CopyInto(test::FixturePath("packed.txt_"), medium_ / "PACKED.TX_");
        test::CopyInto(test::FixturePath("version_two.exe_"), medium_ / "TOOL.EX_");
        medium_.AddFile("usb.sys", "usb driver");
        CreateDirectoryA(target_.c_str(), nullptr);
        test::CopyInto(test::ProgramPath("version_one"), target_ + "\\tool.exe");
    }
    void TearDown() override { DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kProduct)); }

    test::ScratchFolder destination_{"planted"};
    std::string target_ = destination_ / "Tool";
    test::Medium medium_{Script(target_)};
};

TEST_F(LibraryPlanting, SilentInstallationLoadsNoneAndInstallsAsWithoutThem)
{
    PlantedLibraries planted(medium_.Path(), "Quorvex.exe");

    ASSERT_EQ(medium_.Run("/S", 120000), 0);

    EXPECT_EQ(planted.Loads(), Lines{});
    // Expanded through the system's expansion library, and the newer
    // version put in place through its version check.
    EXPECT_EQ(test::ReadFileBytes(target_ + "\\Readme.txt"), test::ReadFixture("packed.txt"));
    EXPECT_EQ(test::ReadFileBytes(target_ + "\\tool.exe"), test::ReadFileBytes(test::ProgramPath("version_two")));
    // No tablet was found: the driver item stays out.
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\usb.sys"));
}

// Start-up, the background window, tablet detection and the first dialog,
// whose Cancel ends the run with nothing installed.
TEST_F(LibraryPlanting, InteractiveRunLoadsNoneAndShowsItsDialog)
{
    PlantedLibraries planted(medium_.Path(), "Quorvex.exe");

    test::RunningInstaller run(medium_, "");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit", 60000);
    ASSERT_NE(dialog, nullptr) << "the destination dialog did not appear";
    EXPECT_EQ(test::ControlText(dialog, IDC_FOLDER_EDIT), target_);
    EXPECT_TRUE(test::PressToClose(dialog, IDCANCEL));
    EXPECT_EQ(run.WaitForExit(), 0);

    EXPECT_EQ(planted.Loads(), Lines{});
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\Readme.txt"));
}

TEST(LauncherLibraryPlanting, MenuLoadsNoneOfTheLibrariesBesideIt)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 200, 150, RGB(0, 0, 128));
    test::WriteSolidBmp(medium / "up.bmp", 60, 20, RGB(255, 255, 0));
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\nFixedPosition=1\n"
                       "[Items]\nA=a\n[A]\nPictureUp=up.bmp\nxStart=10\nyStart=10\n");
    PlantedLibraries planted(medium.Path(), "setup.exe");
    {
        test::RunningLauncher launcher(medium);
        ASSERT_NE(launcher.WaitForWindow(), nullptr) << "the menu did not show";
        // The item's picture, loaded and drawn.
        EXPECT_TRUE(launcher.WaitForClientPixel(12, 12, RGB(255, 255, 0)));
        PostMessageA(launcher.Window(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(launcher.WaitForExit(15000));
    }

    EXPECT_EQ(planted.Loads(), Lines{});
}

}  // namespace
