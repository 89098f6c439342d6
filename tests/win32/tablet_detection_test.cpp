// Tablet detection, client stop and device re-enumeration of the engine,
// run by the tablet_probe helper in a folder of its own against stand-ins of
// the device tree, the Wintab library and the client programs in the system
// folder. The serial probe has its own test with simulated devices on
// pseudo-terminals (tests/serial).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/support/support.h"
#include "win32/support/tablet_rig.h"
#include "win32/support/windows_support.h"

namespace {

using Lines = std::vector<std::string>;

// The probe program in a new folder, which is also the stand-ins' data
// folder, with the stand-ins it is given in the system folder (none: the
// system's own library of that name set aside, as on a machine without it).
class ProbeFolder {
public:
    ProbeFolder(const char* cfgmgr, const char* wintab) : cfgmgr_(cfgmgr, "Cfgmgr32.dll"), wintab_(wintab, "WINTAB32.DLL")
    {
        CopyFileA(test::ProgramPath("tablet_probe").c_str(), (folder_ / "tablet_probe.exe").c_str(), FALSE);
    }
    void Devices(const Lines& lines) const { test::WriteLines(folder_ / "devices.txt", lines); }
    void Wintab(const Lines& lines) const { test::WriteLines(folder_ / "wintab.txt", lines); }
    Lines Log(const char* name) const { return test::ReadLines(folder_ / name); }
    const std::string& Path() const { return folder_.Path(); }

    // Runs the probe with the commands; the lines it wrote.
    Lines Run(const std::string& commands) const
    {
        DeleteFileA((folder_ / "probe.txt").c_str());
        test::DllOverrides overrides;
        test::StandinData data(folder_.Path());
        int code = test::RunAndWait("\"" + (folder_ / "tablet_probe.exe") + "\" " + commands, 60000,
                                    folder_.Path().c_str());
        EXPECT_EQ(code, 0) << commands;
        return test::ReadLines(folder_ / "probe.txt");
    }

private:
    test::ScratchFolder folder_{"tablet"};
    test::SystemStandin cfgmgr_;
    test::SystemStandin wintab_;
};

struct TreeCase {
    const char* name;
    Lines devices;
    std::string found;
};

// The tree a machine shows, with the tablet's node somewhere in it.
Lines MachineTree(const Lines& usbNodes)
{
    Lines tree = {"HTREE\\ROOT\\0", "  ROOT\\ACPI_HAL\\0000", "    ACPI_HAL\\PNP0C08\\0",
                  "  PCI\\VEN_8086&DEV_7112\\3&267A616A&0&3A", "    USB\\ROOT_HUB\\4&1A2B&0"};
    for (const std::string& node : usbNodes)
        tree.push_back("      " + node);
    tree.push_back("  ROOT\\LEGACY_BEEP\\0000");
    return tree;
}

TEST(UsbTabletSearch, FindsTheFirstNodeWithTheVendorTextDepthFirst)
{
    const std::vector<TreeCase> cases = {
        {"tablet below a hub", MachineTree({"USB\\VID_046D&PID_C52B\\5&1", "USB\\VID_7E2B&PID_0010\\5&2"}),
         "USB\\VID_7E2B&PID_0010\\5&2"},
        {"vendor text in lower case", MachineTree({"USB\\vid_7e2b&pid_0010\\5&2"}), "0"},
        {"no tablet at all", MachineTree({"USB\\VID_046D&PID_C52B\\5&1"}), "0"},
        {"parent and child both carry the vendor text",
         MachineTree({"USB\\VID_7E2B&PID_0010\\5&PARENT", "  HID\\VID_7E2B&PID_0010&COL01\\6&CHILD"}),
         "USB\\VID_7E2B&PID_0010\\5&PARENT"},
        {"a node whose id cannot be read is still searched below",
         MachineTree({"?USB\\VID_7E2B&PID_0010\\5&HIDDEN", "  HID\\VID_7E2B&PID_0010\\6&BELOW"}),
         "HID\\VID_7E2B&PID_0010\\6&BELOW"},
        // Depth first: the first branch's grandchild comes before the second
        // branch's child.
        {"deeper in an earlier branch wins",
         {"HTREE\\ROOT\\0", "  PCI\\A", "    USB\\HUB", "      USB\\VID_7E2B&PID_0001\\DEEP", "  USB\\VID_7E2B&PID_0002\\LATE"},
         "USB\\VID_7E2B&PID_0001\\DEEP"},
        {"the root itself", {"USB\\VID_7E2B&PID_0003\\ROOT", "  PCI\\A"}, "USB\\VID_7E2B&PID_0003\\ROOT"},
        {"the device tree cannot be located", {"locate=13", "HTREE\\ROOT\\0", "  USB\\VID_7E2B&PID_0010\\1"}, "0"},
    };
    for (const TreeCase& c : cases) {
        ProbeFolder probe("cfgmgr32", nullptr);
        probe.Devices(c.devices);
        EXPECT_EQ(probe.Run("usb"), Lines{"usb=" + c.found + " loaded=1"}) << c.name;
    }
}

TEST(UsbTabletSearch, AsksForTheRootAndReadsIdsIntoABufferOf256)
{
    ProbeFolder probe("cfgmgr32", nullptr);
    probe.Devices({"HTREE\\ROOT\\0", "  USB\\VID_7E2B&PID_0010\\1"});
    ASSERT_EQ(probe.Run("usb"), Lines{"usb=USB\\VID_7E2B&PID_0010\\1 loaded=1"});
    Lines log = probe.Log("cfgmgr.log");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "locate (root) 0");
    EXPECT_EQ(log[1], "id HTREE\\ROOT\\0 256");
    EXPECT_EQ(log[2], "id USB\\VID_7E2B&PID_0010\\1 256");
}

TEST(UsbTabletSearch, ConfigurationManagerWithoutOneFunctionIsLetGoAndFindsNothing)
{
    ProbeFolder probe("cfgmgr32_no_sibling", nullptr);
    probe.Devices({"HTREE\\ROOT\\0", "  USB\\VID_7E2B&PID_0010\\1"});
    // Asked twice: nothing is kept from the first attempt.
    EXPECT_EQ(probe.Run("usb usb"), (Lines{"usb=0 loaded=0", "usb=0 loaded=0"}));
    EXPECT_TRUE(probe.Log("cfgmgr.log").empty());

    ProbeFolder none(nullptr, nullptr);
    EXPECT_EQ(none.Run("usb"), Lines{"usb=0 loaded=0"});
}

TEST(UsbTabletSearch, EachSearchLooksAgain)
{
    ProbeFolder probe("cfgmgr32", nullptr);
    probe.Devices({"HTREE\\ROOT\\0", "  USB\\VID_7E2B&PID_0010\\1"});
    EXPECT_EQ(probe.Run("usb usb"), (Lines{"usb=USB\\VID_7E2B&PID_0010\\1 loaded=1",
                                           "usb=USB\\VID_7E2B&PID_0010\\1 loaded=1"}));
    int locates = 0;
    for (const std::string& line : probe.Log("cfgmgr.log"))
        locates += line.rfind("locate", 0) == 0 ? 1 : 0;
    EXPECT_EQ(locates, 2);
}

struct WintabCase {
    const char* name;
    const char* variant;  // null: no library
    Lines answers;
    bool tablet;
    Lines calls;
};

TEST(WintabQuery, ReadsTheHardwareRecordAndAlwaysClosesAnOpenedDevice)
{
    const Lines tablet = {"word20=0x0102", "byte22=1", "byte23=7"};
    const std::vector<WintabCase> cases = {
        {"a tablet", "wintab32", tablet, true, {"open 0", "info 81", "close 81"}},
        {"only the high byte of the word set", "wintab32", {"word20=0x0100", "byte22=1", "byte23=1"}, true,
         {"open 0", "info 81", "close 81"}},
        {"byte 22 zero", "wintab32", {"word20=5", "byte22=0", "byte23=7"}, false, {"open 0", "info 81", "close 81"}},
        {"byte 23 zero", "wintab32", {"word20=5", "byte22=1", "byte23=0"}, false, {"open 0", "info 81", "close 81"}},
        {"word zero", "wintab32", {"word20=0", "byte22=1", "byte23=1"}, false, {"open 0", "info 81", "close 81"}},
        {"the query fails", "wintab32", {"word20=5", "byte22=1", "byte23=1", "info=0"}, false,
         {"open 0", "info 81", "close 81"}},
        {"no device opens", "wintab32", {"open=0", "word20=5", "byte22=1", "byte23=1"}, false, {"open 0"}},
        {"without OpenTabletDevice", "wintab32_no_open", tablet, false, {}},
        {"without CloseTabletDevice", "wintab32_no_close", tablet, false, {}},
        {"without TDGetHwInfoEx", "wintab32_no_info", tablet, false, {}},
        {"no library", nullptr, tablet, false, {}},
    };
    for (const WintabCase& c : cases) {
        ProbeFolder probe(nullptr, c.variant);
        probe.Wintab(c.answers);
        EXPECT_EQ(probe.Run("wintab"), Lines{std::string("wintab=") + (c.tablet ? "1" : "0")}) << c.name;
        EXPECT_EQ(probe.Log("wintab.log"), c.calls) << c.name;
    }
}

TEST(TabletKind, UsbTabletComesFirstAndWintabSpeaksForASerialTablet)
{
    ProbeFolder probe("cfgmgr32", "wintab32");
    probe.Wintab({"word20=1", "byte22=1", "byte23=1"});
    probe.Devices(MachineTree({"USB\\VID_7E2B&PID_0010\\5&2"}));
    // USB: the Wintab library is never asked.
    EXPECT_EQ(probe.Run("kind"), Lines{"kind=2 cursor=kept"});
    EXPECT_TRUE(probe.Log("wintab.log").empty());

    probe.Devices(MachineTree({}));
    EXPECT_EQ(probe.Run("kind attached"), (Lines{"kind=1 cursor=kept", "attached=1 cursor=kept"}));
}

// Every function of both libraries, one after the other in one process: a
// function type declared with the wrong calling convention leaves the
// stack of a 32-bit program unbalanced after the call, which the calls
// that follow show (the check that runs with the shipped 32-bit programs).
TEST(TabletKind, OneRunCallsEveryLibraryFunctionAndGoesOn)
{
    ProbeFolder probe("cfgmgr32", "wintab32");
    probe.Wintab({"word20=1", "byte22=1", "byte23=1"});
    probe.Devices(MachineTree({"USB\\VID_0000&PID_0001\\1", "USB\\VID_7E2B&PID_0010\\5&2"}));
    EXPECT_EQ(probe.Run("usb wintab kind reenumerate:quiet usb"),
              (Lines{"usb=USB\\VID_7E2B&PID_0010\\5&2 loaded=1", "wintab=1", "kind=2 cursor=kept", "reenumerate=1",
                     "usb=USB\\VID_7E2B&PID_0010\\5&2 loaded=1"}));
    EXPECT_EQ(probe.Log("wintab.log"), (Lines{"open 0", "info 81", "close 81"}));
    Lines calls = probe.Log("cfgmgr.log");
    size_t reenumerations = 0;
    for (const std::string& call : calls)
        reenumerations += call.rfind("reenumerate 1 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(reenumerations, 1u);
}

struct ReenumerationCase {
    const char* name;
    Lines devices;
    const char* mode;
    bool done;
    Lines texts;
    Lines captions;
};

std::string SystemText(DWORD error)
{
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return text;
}

TEST(DeviceReenumeration, FailuresAreToldInTwoBoxesUnlessQuiet)
{
    const Lines tree = {"HTREE\\ROOT\\0", "  PCI\\A"};
    Lines lockedTree = tree;
    lockedTree.insert(lockedTree.begin(), {"locate=13", "lasterror=5"});
    Lines refusedTree = tree;
    refusedTree.insert(refusedTree.begin(), {"reenumerate=23", "lasterror=2"});
    const std::vector<ReenumerationCase> cases = {
        {"done", tree, "show", true, {}, {}},
        {"root not located", lockedTree, "show", false, {"CM_Locate_DevNode 13", SystemText(5)}, {"", "Error"}},
        {"re-enumeration refused", refusedTree, "show", false, {"CM_Reenumerate_DevNode 23", SystemText(2)},
         {"", "Error"}},
        {"root not located, quiet", lockedTree, "quiet", false, {}, {}},
        {"re-enumeration refused, quiet", refusedTree, "quiet", false, {}, {}},
    };
    for (const ReenumerationCase& c : cases) {
        ProbeFolder probe("cfgmgr32", nullptr);
        probe.Devices(c.devices);
        Lines result;
        test::MessageBoxAnswerer answerer(IDOK);
        result = probe.Run(std::string("reenumerate:") + c.mode);
        EXPECT_EQ(result, Lines{std::string("reenumerate=") + (c.done ? "1" : "0")}) << c.name;
        EXPECT_EQ(answerer.Texts(), c.texts) << c.name;
        EXPECT_EQ(answerer.Captions(), c.captions) << c.name;
    }
}

TEST(DeviceReenumeration, WithoutTheConfigurationManagerNothingIsAskedOrShown)
{
    ProbeFolder probe(nullptr, nullptr);
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(probe.Run("reenumerate:show"), Lines{"reenumerate=0"});
    EXPECT_TRUE(answerer.Texts().empty());
}

// The libraries come from the system folder by their full paths: copies
// of other libraries under their names beside the program (also its
// current folder) and on the PATH are never loaded, even where Wine is told
// to prefer such a library to its own.
TEST(TabletKind, LibrariesBesideTheProgramOrOnThePathAreNotLoaded)
{
    ProbeFolder probe("cfgmgr32", "wintab32");
    probe.Wintab({"word20=1", "byte22=1", "byte23=1"});
    probe.Devices(MachineTree({"USB\\VID_7E2B&PID_0010\\5&2"}));
    test::PathFolder path;
    for (const std::string& folder : {probe.Path(), path.Path()}) {
        test::PlaceStandin(folder, "planted", "Cfgmgr32.dll");
        test::PlaceStandin(folder, "planted", "WINTAB32.DLL");
    }

    EXPECT_EQ(probe.Run("usb wintab reenumerate:quiet"),
              (Lines{"usb=USB\\VID_7E2B&PID_0010\\5&2 loaded=1", "wintab=1", "reenumerate=1"}));

    EXPECT_EQ(probe.Log("wintab.log"), (Lines{"open 0", "info 81", "close 81"}));
    EXPECT_FALSE(probe.Log("cfgmgr.log").empty());
    EXPECT_EQ(probe.Log("planted.log"), Lines{});
    EXPECT_EQ(test::ReadLines(path.Path() + "\\planted.log"), Lines{});
}

// The client programs are started from the system folder by their full
// paths, never copies of the same names beside the program (its current
// folder too) or on the PATH.
TEST(ClientProgram, StartsTheClientOfTheKindHiddenAndPauses)
{
    ProbeFolder probe(nullptr, nullptr);
    test::SystemTabletClients placedClients;
    test::PathFolder path;
    test::PlaceTabletClients(probe.Path());
    test::PlaceTabletClients(path.Path());
    Lines result = probe.Run("stop:2 stop:1 stop:0");
    ASSERT_EQ(result.size(), 3u);
    // The pause gives the client time to let go of the driver files.
    for (int i = 0; i < 2; ++i) {
        double ms = std::stod(result[i].substr(result[i].find("ms=") + 3));
        EXPECT_GE(ms, 1990) << result[i];
    }
    // Kind 0: nothing started, no pause.
    double idle = std::stod(result[2].substr(result[2].find("ms=") + 3));
    EXPECT_LT(idle, 1000) << result[2];
    // The client runs on by itself; its line arrives when it has started.
    Lines started;
    test::WaitUntil(
        [&] {
            started = probe.Log("clients.log");
            return started.size() >= 2;
        },
        5000);
    const std::string system = test::SystemFolderName();
    EXPECT_EQ(started, (Lines{system + "\\Halcord.EXE|\"" + system + "\\Halcord.EXE\" /StopClient|watched=0|show=0",
                              system + "\\Vontrel.EXE|\"" + system + "\\Vontrel.EXE\" /StopClient|watched=0|show=0"}));
}

TEST(ClientProgram, MissingClientStillPauses)
{
    ProbeFolder probe(nullptr, nullptr);
    Lines result = probe.Run("stop:1");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_GE(std::stod(result[0].substr(result[0].find("ms=") + 3)), 1990) << result[0];
}

}  // namespace
