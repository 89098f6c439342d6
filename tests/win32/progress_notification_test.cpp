// The run's progress dialog in this process: the dialog it opens and
// closes, the answers of a silent run, the copy-error message box, and the
// exit code of a silent installation that skipped a file.
#include <gtest/gtest.h>

#include <string>

#include "base/registry.h"
#include "core/install_sequence.h"
#include "ops/copy_engine.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "ui/meter_control.h"
#include "ui/progress_dialog.h"
#include "ui/resource_ids.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/medium.h"
#include "win32/support/support.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

// Matches the AppName in the script below, so that the destructor removes the key the product's
// runs write under SetupExt.
const char kProduct[] = "Progress Test";

// A product of two items with three files in all, loaded from a scratch
// folder that is also its medium.
struct LoadedProduct {
    // Members are built before this body runs, so the scratch folder already exists when the
    // script and the three source files are written into it; the folder serves both as the
    // script's folder and as disk 1.
    explicit LoadedProduct(const std::string& destination)
    {
        // Two items, each installed by default, hold three file lines in all (A and B under
        // OneFiles, C under TwoFiles); this count of three is the meter range the first test
        // expects.
        std::string script = "[App]\nAppName=\"Progress Test\"\nProduceName=Progress Test\nNoPMInfo=Y\nDefDir=" +
                             destination +
                             "\n[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
                             "[SetupApps]\nOne=1,OneItem,OneFiles,,,,,,\nTwo=2,TwoItem,TwoFiles,,,,,,\n"
                             "[OneItem]\nDefInstall=Y\n[OneFiles]\nA,1-1:a.txt,1:a.txt,N,Y,0\nB,1-1:b.txt,1:b.txt,N,Y,0\n"
                             "[TwoItem]\nDefInstall=Y\n[TwoFiles]\nC,1-1:c.txt,1:c.txt,N,Y,0\n";
        test::WriteFileBytes(folder / "SETUP.INF", test::ScriptText(script));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            test::WriteFileBytes(folder / name, std::string("new ") + name);
        root.SetScriptFolder(folder.Path());
        loaded = LoadSetupScript(root, Text(folder / "SETUP.INF"), true);
        // DefDir has just been read into the settings by the load, so the installation directory
        // ends up being `destination`.
        root.SetInstallationDirectory(root.Settings().defaultDirectory);
        root.Resolve();
    }
    // Removes HKEY_CLASSES_ROOT\SetupExt\Progress Test, so that a later test does not find what an
    // earlier run left behind.
    ~LoadedProduct() { DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(std::string("SetupExt\\") + kProduct)); }

    test::ScratchFolder folder{"progress"};
    SetupScript root;
    size_t loaded = 0;
};

// Only the display text is set, since that is all the dialog shows in IDC_PROGRESS_FILE.
FileCopyRecord FileShownAs(const char* text)
{
    FileCopyRecord file;
    file.displayText = text;
    return file;
}

// Text longer than 255 characters comes back cut short, and a dialog without the control gives an
// empty string because the buffer starts zeroed.
std::string Text103(HWND dialog)
{
    char buffer[256] = {};
    GetDlgItemTextA(dialog, IDC_PROGRESS_LINE, buffer, sizeof buffer);
    return buffer;
}

TEST(ProgressDialogRun, TheFilePassOfTheRootOpensAndClosesTheDialog)
{
    test::ScratchFolder destination("dest");
    LoadedProduct product(destination / "P");
    ASSERT_EQ(product.loaded, 1u);
    ASSERT_EQ(product.root.Count(kKindFileEntry), 3u);
    RegisterMeterClass(GetModuleHandleA(nullptr));  // as start-up does
    struct Case {
        ActionWay way;
        const char* line;
    };
    // Each way of the pass has its own status line: installing shows "Copy File ...", removing
    // shows "Delete Files ...".
    const Case cases[] = {{ActionWay::kInstalling, "Copy File ..."}, {ActionWay::kRemoving, "Delete Files ..."}};
    for (const Case& c : cases) {
        // The registered id is the same in every process, so the dialog built with it answers a
        // message sent under this id.
        const UINT autoPlay = RegisterWindowMessageA("QueryCancelAutoPlay");
        CopyDecisions interactive(false);
        ProgressDialog progress(product.root, DialogSetup{nullptr, Text("Progress caption"), autoPlay}, interactive);
        // Other kinds, and the file pass of an item, open nothing.
        EXPECT_TRUE(progress.PassBegins(c.way, kKindRegistryEntry, 0));
        EXPECT_TRUE(progress.PassBegins(c.way, kKindFileEntry, 1));
        EXPECT_EQ(progress.Window(), nullptr) << c.line;

        // The file pass of the root (index 0) is the one that opens the dialog.
        EXPECT_TRUE(progress.PassBegins(c.way, kKindFileEntry, 0));
        HWND dialog = progress.Window();
        ASSERT_NE(dialog, nullptr) << c.line;
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(test::WindowText(dialog), "Progress caption");
        EXPECT_EQ(Text103(dialog), c.line);
        EXPECT_EQ(SendMessageA(dialog, autoPlay, 0, 0), 1) << "AutoPlay is not held off";
        HWND meter = GetDlgItem(dialog, IDC_PROGRESS_METER);
        // The range is the number of file entries in the whole tree, 3 here, and the position
        // starts at 0.
        EXPECT_EQ(SendMessageA(meter, kMeterGetRange, 0, 0), 3);
        EXPECT_EQ(SendMessageA(meter, kMeterGetPosition, 0, 0), 0);

        EXPECT_TRUE(progress.FileBegins(c.way, FileShownAs("first file")));
        EXPECT_EQ(test::ControlText(dialog, IDC_PROGRESS_FILE), "first file");
        EXPECT_TRUE(progress.FileEnds(c.way, FileShownAs("first file")));
        // Ending a file moves the meter one step, and FilesStarted counts one per FileBegins call.
        EXPECT_EQ(SendMessageA(meter, kMeterGetPosition, 0, 0), 1);
        EXPECT_EQ(progress.FilesStarted(), 1u);

        // A confirmed cancel leaves "&Cancel" disabled: the next file stops.
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
        // With Cancel disabled the file's name is still shown, but both FileBegins and FileEnds
        // report false so the run stops.
        EXPECT_FALSE(progress.FileBegins(c.way, FileShownAs("second file")));
        EXPECT_EQ(test::ControlText(dialog, IDC_PROGRESS_FILE), "second file");
        EXPECT_FALSE(progress.FileEnds(c.way, FileShownAs("second file")));

        // Only the root's end closes it.
        progress.PassEnds(c.way, kKindFileEntry, 1);
        // Ending item 1's pass leaves the dialog open; only ending the root's pass destroys it and
        // clears Window().
        EXPECT_TRUE(IsWindow(dialog));
        progress.PassEnds(c.way, kKindFileEntry, 0);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(progress.Window(), nullptr);
    }
}

TEST(ProgressDialogRun, ATreeWithoutFilesOpensNoDialog)
{
    SetupScript empty;
    CopyDecisions interactive(false);
    ProgressDialog progress(empty, DialogSetup{}, interactive);
    // An empty tree has no file entries, so no dialog opens, and the per-file calls return true
    // because there is nothing to cancel.
    EXPECT_TRUE(progress.PassBegins(ActionWay::kInstalling, kKindFileEntry, 0));
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_TRUE(progress.FileBegins(ActionWay::kInstalling, FileShownAs("file"))) << "no dialog: nothing to cancel";
    EXPECT_TRUE(progress.FileEnds(ActionWay::kInstalling, FileShownAs("file")));
    progress.PassEnds(ActionWay::kInstalling, kKindFileEntry, 0);
}

TEST(ProgressDialogRun, SilentRunAnswersTheQuestionsItself)
{
    SetupScript empty;
    CopyDecisions silent(true);
    ProgressDialog progress(empty, DialogSetup{}, silent);
    FileCopyRecord file;
    // A silent run answers every question without showing anything. A missing disk gives an empty
    // path, a conflict installs anyway and is not counted, and a copy error skips the file and
    // adds one to the count kept in CopyDecisions.
    EXPECT_TRUE(progress.AskForDisk(Text("Disk 2"), file).IsEmpty()) << "the file is given up";
    EXPECT_EQ(progress.AskAboutConflict(VIF_SRCOLD, file), CopyAnswer::kInstallAnyway);
    EXPECT_EQ(silent.FilesSkipped(), 0u);
    EXPECT_EQ(progress.AskAboutCopyError(VIF_WRITEPROT, file), CopyAnswer::kSkip);
    EXPECT_EQ(silent.FilesSkipped(), 1u);
}

TEST(ProgressDialogRun, CopyErrorBoxByTheFlagsWithAbortRetryIgnore)
{
    SetupScript empty;
    CopyDecisions interactive(false);
    ProgressDialog progress(empty, DialogSetup{}, interactive);
    FileCopyRecord file;
    file.destinationFolder = "C:\\Target";
    file.destinationName = "tool.exe";
    {
        test::MessageBoxAnswerer answerer(IDRETRY);
        // Retry on write protection becomes kInstallAnyway. The sharing violation below shows no
        // box, which is why only one text is recorded.
        EXPECT_EQ(progress.AskAboutCopyError(VIF_WRITEPROT | VIF_CANNOTCREATE, file), CopyAnswer::kInstallAnyway);
        // Another program holds the file: skipped without a word.
        EXPECT_EQ(progress.AskAboutCopyError(VIF_SHARINGVIOLATION | VIF_WRITEPROT, file), CopyAnswer::kSkip);
        ASSERT_EQ(answerer.Texts().size(), 1u);
        EXPECT_EQ(answerer.Texts()[0], "The existing file is write protected.");
        EXPECT_EQ(answerer.Captions()[0], "Setup");
    }
    {
        test::MessageBoxAnswerer answerer(IDABORT);
        EXPECT_EQ(progress.AskAboutCopyError(VIF_OUTOFSPACE, file), CopyAnswer::kStop);
        ASSERT_EQ(answerer.Texts().size(), 1u);
        EXPECT_EQ(answerer.Texts()[0], "Insufficient space on destination drive.");
    }
    // The single skip is the sharing violation. Neither retry (install anyway) nor abort (stop)
    // adds to the count.
    EXPECT_EQ(interactive.FilesSkipped(), 1u);
}

// A silent installation on a 32-bit system (where a failed copy is not
// turned into a replacement at the next restart) skips a write-protected
// file: the other files are copied, and the run does not count as finished.
TEST(ProgressDialogRun, SilentInstallationThatSkippedAFileDoesNotFinish)
{
    test::ScratchFolder destination("dest");
    const std::string target = destination / "P";
    LoadedProduct product(target);
    ASSERT_EQ(product.loaded, 1u);
    product.root.Settings().silent = true;
    product.root.Settings().nativeArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    // An older b.txt made read-only makes its copy fail, while a.txt and c.txt have nothing in the
    // way.
    CreateDirectoryA(target.c_str(), nullptr);
    test::WriteFileBytes(target + "\\b.txt", "old b.txt");
    SetFileAttributesA((target + "\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    CopyDecisions decisions(true);
    ProgressDialog progress(product.root, DialogSetup{}, decisions);
    RunInstallWork(product.root, nullptr, progress);
    // Clearing the read-only flag lets the second run overwrite b.txt and lets the scratch folder
    // be deleted.
    SetFileAttributesA((target + "\\b.txt").c_str(), FILE_ATTRIBUTE_NORMAL);

    // The run itself reports success; the skipped file shows only through the decisions, and
    // SilentInstallResult turns that into kExitNotFinished.
    EXPECT_EQ(product.root.ResultCode(), kInstallOk);
    EXPECT_EQ(decisions.FilesSkipped(), 1u);
    EXPECT_EQ(SilentInstallResult(product.root, decisions), kExitNotFinished);
    EXPECT_EQ(test::ReadFileBytes(target + "\\a.txt"), "new a.txt");
    EXPECT_EQ(test::ReadFileBytes(target + "\\b.txt"), "old b.txt");
    EXPECT_EQ(test::ReadFileBytes(target + "\\c.txt"), "new c.txt");

    // The same run without a skipped file finishes.
    CopyDecisions decisionsAgain(true);
    // A new CopyDecisions is needed because the first one's skip count of 1 would otherwise carry
    // into this run.
    ProgressDialog again(product.root, DialogSetup{}, decisionsAgain);
    RunInstallWork(product.root, nullptr, again);
    EXPECT_EQ(decisionsAgain.FilesSkipped(), 0u);
    EXPECT_EQ(SilentInstallResult(product.root, decisionsAgain), kExitDone);
    EXPECT_EQ(test::ReadFileBytes(target + "\\b.txt"), "new b.txt");
}

}  // namespace
