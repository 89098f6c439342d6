// The copy engine deleting the files of entries under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "ops/copy_engine.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/progress_recorder.h"

using namespace quorvex;

namespace {

// Deletions registered for the next start, which these tests do not expect.
RestartReplacements deletions;
// Where the events do not matter.
UnwatchedRun unwatched;

using test::CopyMedium;
using test::ProgressRecorder;

const std::vector<test::ProgressEvent> kBeginEnd = {test::ProgressEvent::kDeleteBegins, test::ProgressEvent::kDeleteEnds};

TEST(FileRemoval, DeletesAReadOnlyFile)
{
    CopyMedium medium;
    test::WriteFileBytes(medium.Destination("Help.hlp"), "help");
    SetFileAttributesA(medium.Destination("Help.hlp").c_str(), FILE_ATTRIBUTE_READONLY);
    FileEntry entry = medium.Entry("Help,1-1:HELP.HL_,1:Help.hlp");
    ProgressRecorder progress;
    EXPECT_TRUE(RemoveFileEntry(entry, progress, deletions));
    EXPECT_FALSE(test::FileExistsAt(medium.Destination("Help.hlp")));
    EXPECT_EQ(progress.Events(), kBeginEnd);
    EXPECT_EQ(progress.Calls()[0].text, "Help");
}

// The running installer's own file cannot go, and a script named
// SetupExt.inf stays. The program is told by its path: a file that only
// bears its name is another copy, such as the installer a script installed,
// and goes (no program is ended for it: the only one of that name is the
// running program itself).
TEST(FileRemoval, LeavesTheRunningProgramAndTheScriptInPlace)
{
    CopyMedium medium;
    for (const char* name : {"SetupExt.inf", "setupext.INF"}) {
        test::WriteFileBytes(medium.Destination(name), "keep");
        std::string line = std::string("Kept,1-1:x,1:") + name;
        FileEntry entry = medium.Entry(line.c_str());
        ProgressRecorder progress;
        EXPECT_TRUE(RemoveFileEntry(entry, progress, deletions));
        EXPECT_EQ(test::ReadFileBytes(medium.Destination(name)), "keep") << name;
        EXPECT_EQ(progress.Events(), kBeginEnd);
        DeleteFileA(medium.Destination(name).c_str());
    }
    // The running program here is the test program itself.
    for (const char* name : {"win32_tests.exe", "WIN32_TESTS.EXE"}) {
        test::WriteFileBytes(medium.Destination(name), "another copy");
        std::string line = std::string("Copy,1-1:x,1:") + name;
        FileEntry entry = medium.Entry(line.c_str());
        EXPECT_TRUE(RemoveFileEntry(entry, unwatched, deletions));
        EXPECT_FALSE(test::FileExistsAt(medium.Destination(name))) << name;
    }
    const Text program = ProgramPath();
    const std::string before = test::ReadFileBytes(program.str());
    ASSERT_FALSE(before.empty());
    medium.DestinationFolder().path = FolderOf(program);
    std::string line = "Own,1-1:x,1:" + NameOf(program).str();
    FileEntry own = medium.Entry(line.c_str());
    Text said;
    EXPECT_TRUE(RemoveFileEntry(own, unwatched, deletions, &said));
    EXPECT_EQ(test::ReadFileBytes(program.str()), before);
    EXPECT_NE(said.str().find("kept"), std::string::npos) << said.str();
}

TEST(FileRemoval, RemoveFlagNoKeepsTheFile)
{
    CopyMedium medium;
    test::WriteFileBytes(medium.Destination("user.cfg"), "settings");
    FileEntry entry = medium.Entry("Settings,1-1:user.cfg,1:user.cfg,N,N,0");
    ProgressRecorder progress;
    EXPECT_TRUE(RemoveFileEntry(entry, progress, deletions));
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("user.cfg")), "settings");
    EXPECT_EQ(progress.Events(), kBeginEnd);
}

TEST(FileRemoval, UnboundEntryFailsAndCancelStops)
{
    CopyMedium medium;
    test::WriteFileBytes(medium.Destination("a.dll"), "a");
    FileEntry unbound = medium.Entry("A,1-1:a.dll,1:a.dll");
    unbound.source = nullptr;
    ProgressRecorder progress;
    EXPECT_FALSE(RemoveFileEntry(unbound, progress, deletions));
    EXPECT_TRUE(test::FileExistsAt(medium.Destination("a.dll")));

    FileEntry entry = medium.Entry("A,1-1:a.dll,1:a.dll");
    ProgressRecorder cancelling;
    cancelling.AnswerFiles(test::ProgressEvent::kDeleteBegins, {false});
    cancelling.AnswerFiles(test::ProgressEvent::kDeleteEnds, {false});
    EXPECT_FALSE(RemoveFileEntry(entry, cancelling, deletions));
    EXPECT_TRUE(test::FileExistsAt(medium.Destination("a.dll")));
    EXPECT_EQ(cancelling.Events(), kBeginEnd);
}

TEST(FileRemoval, EndsTheRunningProgramOfTheDestinationNameOnly)
{
    CopyMedium medium;
    test::ScratchFolder elsewhere("programs");
    // "tool.exe" runs from another folder; its name occurs within the
    // destination name "PenTool.exe" but is not that name.
    test::CopyInto(test::ProgramPath("hold_file"), elsewhere / "tool.exe");
    test::CopyInto(test::ProgramPath("hold_file"), medium.Destination("PenTool.exe"));
    // Each holds a file of its own and leaves a marker once it runs, so
    // that both are up before the removal looks for them.
    test::ScratchFolder markers("markers");
    auto holding = [&](const std::string& program, const char* name) {
        test::WriteFileBytes(markers / name, name);
        return test::ChildProcess("\"" + program + "\" \"" + (markers / name) + "\" \"" +
                                  (markers / (std::string(name) + ".up")) + "\"");
    };
    test::ChildProcess unrelated = holding(elsewhere / "tool.exe", "unrelated");
    test::ChildProcess installed = holding(medium.Destination("PenTool.exe"), "installed");
    ASSERT_TRUE(test::WaitForFile(markers / "unrelated.up", 10000));
    ASSERT_TRUE(test::WaitForFile(markers / "installed.up", 10000));
    ASSERT_TRUE(installed.Running());

    FileEntry entry = medium.Entry("Pen tool,1-1:PENTOOL.EX_,1:PenTool.exe");
    ProgressRecorder progress;
    EXPECT_TRUE(RemoveFileEntry(entry, progress, deletions));
    EXPECT_FALSE(installed.Running());
    EXPECT_TRUE(unrelated.Running());
    EXPECT_FALSE(test::FileExistsAt(medium.Destination("PenTool.exe")));
}

}  // namespace
