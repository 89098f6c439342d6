// The tablet items of a medium with the real Quorvex.exe: which driver item
// a silent installation installs with a USB tablet in the device tree, with
// a tablet the Wintab library reports, or with the kind named on the command
// line; and the client programs that a removal stops before the files go.
// The stand-ins lie in the system folder, where the installer takes them
// from, and keep their text files on the medium.
// The serial ports are tried in tests/serial, in a Wine prefix of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/registry.h"
#include "win32/support/medium.h"
#include "win32/support/support.h"
#include "win32/support/tablet_rig.h"

using namespace quorvex;

namespace {

using Lines = std::vector<std::string>;

const char kProduct[] = "SetupExt\\Tablet Kinds";

// A serial driver (kind 1), two USB items (kind 2) and the panel for all.
std::string KindsScript(const std::string& target)
{
    return "[App]\nAppName=\"Tablet Kinds\"\nDefDir=" + target +
           "\nProduceName=Tablet Kinds\nAppType=Application\n"
           "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
           "[SetupApps]\n"
           "Serial driver=1,SerialItem,SerialFiles\n"
           "USB driver=2,UsbItem,UsbFiles\n"
           "USB pen tools=3,ToolsItem,ToolsFiles\n"
           "Panel=4,PanelItem,PanelFiles\n"
           "[SerialItem]\nDefInstall=N\nDeviceType=1\n"
           "[SerialFiles]\nSerial,1-1:serial.sys,1:serial.sys,N,Y,0\n"
           "[UsbItem]\nDefInstall=N\nDeviceType=2\n"
           "[UsbFiles]\nUSB,1-1:usb.sys,1:usb.sys,N,Y,0\n"
           "[ToolsItem]\nDefInstall=N\nDeviceType=2\n"
           "[ToolsFiles]\nTools,1-1:tools.dll,1:tools.dll,N,Y,0\n"
           "[PanelItem]\nDefInstall=Y\n"
           "[PanelFiles]\nPanel,1-1:panel.exe,1:panel.exe,N,Y,0\n";
}

class TabletInstall : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kProduct));
        for (const char* name : {"serial.sys", "usb.sys", "tools.dll", "panel.exe"})
            medium_.AddFile(name, name);
        Devices(false);
        Wintab(false);
    }
    void TearDown() override { DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kProduct)); }

    void Devices(bool usbTablet) const
    {
        Lines tree = {"HTREE\\ROOT\\0", "  PCI\\VEN_8086&DEV_7112\\3&1", "    USB\\ROOT_HUB\\4&1"};
        if (usbTablet)
            tree.push_back("      USB\\VID_7E2B&PID_0010\\5&2");
        tree.push_back("  ROOT\\LEGACY_BEEP\\0000");
        test::WriteLines(medium_ / "devices.txt", tree);
    }

    void Wintab(bool tablet) const
    {
        test::WriteLines(medium_ / "wintab.txt", tablet ? Lines{"word20=1", "byte22=1", "byte23=1"} : Lines{"open=0"});
    }

    int Run(const std::string& arguments) const
    {
        test::DllOverrides overrides;
        test::StandinData data(medium_.Path());
        return medium_.Run(arguments, 120000);
    }

    // The files of the items that are in the installation directory.
    Lines Installed() const
    {
        Lines names;
        for (const char* name : {"serial.sys", "usb.sys", "tools.dll", "panel.exe"}) {
            if (test::FileExistsAt(target_ + "\\" + name))
                names.push_back(name);
        }
        return names;
    }

    Lines Log(const char* name) const { return test::ReadLines(medium_ / name); }

    test::ScratchFolder destination_{"kinds"};
    std::string target_ = destination_ / "Kinds";
    test::Medium medium_{KindsScript(target_)};
    test::SystemStandin cfgmgr_{"cfgmgr32", "Cfgmgr32.dll"};
    test::SystemStandin wintab_{"wintab32", "WINTAB32.DLL"};
};

TEST_F(TabletInstall, UsbTabletInTheDeviceTreeInstallsTheUsbItems)
{
    Devices(true);
    // A tablet that the Wintab library would report too: the USB search
    // comes first, and nothing else is asked.
    Wintab(true);

    ASSERT_EQ(Run("/S"), 0);

    EXPECT_EQ(Installed(), (Lines{"usb.sys", "tools.dll", "panel.exe"}));
    EXPECT_FALSE(Log("cfgmgr.log").empty());
    EXPECT_TRUE(Log("wintab.log").empty());
}

TEST_F(TabletInstall, TabletOfTheWintabLibraryInstallsTheSerialItem)
{
    Wintab(true);

    ASSERT_EQ(Run("/S"), 0);

    EXPECT_EQ(Installed(), (Lines{"serial.sys", "panel.exe"}));
    EXPECT_EQ(Log("wintab.log"), (Lines{"open 0", "info 81", "close 81"}));
}

TEST_F(TabletInstall, KindOnTheCommandLineWithoutDetectionAsksNothing)
{
    Wintab(true);

    ASSERT_EQ(Run("/S /NODRV /DEV:2"), 0);

    EXPECT_EQ(Installed(), (Lines{"usb.sys", "tools.dll", "panel.exe"}));
    EXPECT_TRUE(Log("cfgmgr.log").empty());
    EXPECT_TRUE(Log("wintab.log").empty());
}

TEST_F(TabletInstall, RemovalStopsTheClientOfEachDeviceItemBeforeTheFilesGo)
{
    ASSERT_EQ(Run("/S /NODRV /DEV:2"), 0);
    ASSERT_EQ(Installed(), (Lines{"usb.sys", "tools.dll", "panel.exe"}));
    test::SystemTabletClients placedClients;
    test::WriteFileBytes(medium_ / "watch.txt", target_ + "\\usb.sys\r\n");

    ASSERT_EQ(Run(std::string("/S /@") + kProduct), 0);

    EXPECT_TRUE(Installed().empty());
    // Both USB items: the client twice, each time while the files were
    // still there; the serial item was not installed, so not its client.
    Lines clients;
    test::WaitUntil(
        [&] {
            clients = Log("clients.log");
            return clients.size() >= 2;
        },
        5000);
    const std::string client = test::SystemFolderName() + "\\Halcord.EXE";
    const std::string line = client + "|\"" + client + "\" /StopClient|watched=1|show=0";
    EXPECT_EQ(clients, (Lines{line, line}));
}

}  // namespace
