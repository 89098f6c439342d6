// Item actions: programs run before and after the files, with their
// arguments, waiting, and library registration through regsvr32, at
// installation (the real Quorvex.exe) and at removal (the steps of the
// loaded tree).
#include <gtest/gtest.h>

#include <string>

#include "core/command_line.h"
#include "script/install_item.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "win32/support/medium.h"

using namespace quorvex;

namespace {

std::string ActionsScript(const std::string& target)
{
    return "[App]\n"
           "DefDir=" + target + "\n"
           "[SrcDirs]\n1=.\n"
           "[DstDirs]\n1=.\n"
           "[SetupApps]\n"
           "Tools=1,ToolsItem,ToolsFiles,,,,,,\n"
           "[ToolsItem]\n"
           "IExeBefore=\"before.exe\",Y,N\n"
           "IExeBefore=\"stranger.exe\",Y,N\n"
           "IExeAfter=\"after.exe\",Y,Y\n"
           "UExeBefore=\"before.exe\",Y,Y\n"
           "UExeAfter=\"after.exe\",Y,N\n"
           "LibraryReg=\"registered_library.dll\",Y\n"
           "[ToolsFiles]\n"
           "Marker,1-1:marker.dat,1:marker.dat,N,Y,0\n"
           "Before,1-1:before.exe,1:before.exe,N,Y,0\n"
           "After,1-1:after.exe,1:after.exe,N,Y,0\n"
           "Library,1-1:registered_library.dll,1:registered_library.dll,N,Y,0\n";
}

std::string Lines(const std::string& text)
{
    std::string lines;
    for (char c : text) {
        if (c != '\r')
            lines += c;
    }
    return lines;
}

class ItemActions : public testing::Test {
protected:
    void SetUp() override
    {
        target_ = destination_ / "Tools";
        CreateDirectoryA(target_.c_str(), nullptr);
        std::string recorder = test::ProgramPath("record_args");
        for (const char* name : {"before.exe", "after.exe"})
            CopyFileA(recorder.c_str(), (medium_ / name).c_str(), FALSE);
        CopyFileA((test::BuildDir() + "\\tests\\programs\\registered_library.dll").c_str(),
                  (medium_ / "registered_library.dll").c_str(), FALSE);
        medium_.AddFile("marker.dat", "marker");
        // An older version of the before-program is already installed, and
        // a program that belongs to no file entry of the item lies beside it.
        CopyFileA(recorder.c_str(), (target_ + "\\before.exe").c_str(), FALSE);
        CopyFileA(recorder.c_str(), (target_ + "\\stranger.exe").c_str(), FALSE);
    }

    test::ScratchFolder destination_{"actions"};
    std::string target_;
    test::Medium medium_{ActionsScript(destination_ / "Tools")};
};

TEST_F(ItemActions, InstallRunsBeforeProgramsFilesThenLibrariesAndAfterPrograms)
{
    ASSERT_EQ(medium_.Run("/S /NODRV"), 0);

    // before.exe ran from the destination before the files came (no marker),
    // after.exe ran from where it was installed, after them.
    EXPECT_EQ(Lines(test::ReadFileBytes(target_ + "\\actions.log")),
              "before.exe /Install marker=0\n"
              "after.exe /SInstall marker=1\n");
    EXPECT_EQ(Lines(test::ReadFileBytes(target_ + "\\library.log")), "register\n");
}

TEST_F(ItemActions, RemovalUnregistersLibrariesThenRunsItsPrograms)
{
    ASSERT_EQ(medium_.Run("/S /NODRV"), 0);
    DeleteFileA((target_ + "\\actions.log").c_str());
    DeleteFileA((target_ + "\\library.log").c_str());

    SetupScript root;
    root.SetScriptFolder(Text(medium_.Path()));
    ASSERT_EQ(LoadSetupScript(root, Text(medium_ / "SetupExt.WNT"), true), 1u);
    root.SetInstallationDirectory(Text(target_));
    root.Resolve();
    root.BeforeActions(kRunUninstall);
    EXPECT_EQ(Lines(test::ReadFileBytes(target_ + "\\library.log")), "unregister\n");
    EXPECT_EQ(Lines(test::ReadFileBytes(target_ + "\\actions.log")), "before.exe /SRemoved marker=1\n");

    // The removal's after-program has no installed folder in this run: it
    // runs from its destination folder.
    DeleteFileA((target_ + "\\marker.dat").c_str());
    root.AfterActions(kRunUninstall);
    EXPECT_EQ(Lines(test::ReadFileBytes(target_ + "\\actions.log")),
              "before.exe /SRemoved marker=1\n"
              "after.exe /Removed marker=0\n");
}

TEST_F(ItemActions, UnselectedItemsRunNothing)
{
    SetupScript root;
    root.SetScriptFolder(Text(medium_.Path()));
    ASSERT_EQ(LoadSetupScript(root, Text(medium_ / "SetupExt.WNT"), true), 1u);
    root.SetInstallationDirectory(Text(target_));
    root.Resolve();
    auto* item = static_cast<InstallItem*>(root.Child(0, kKindItem));
    ASSERT_NE(item, nullptr);
    item->SetSelected(false);
    root.BeforeActions(kRunInstall);
    root.AfterActions(kRunInstall);
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\actions.log"));
}

}  // namespace
