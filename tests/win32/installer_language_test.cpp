// The real installer under a given system language: the language of its
// messages, the locale of its thread and the language sections of its
// script. These tests need the language set through the Wine prefix, so
// scripts/languages runs them once per language with the system language it
// set in QUORVEX_SYSTEM_LANGUAGE; in other runs they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/registry.h"
#include "base/text.h"
#include "win32/medium.h"
#include "win32/support.h"

using namespace quorvex;

namespace {

// What a user of each system language sees: the message of a medium without
// a setup script (string 3) and its caption (string 29).
struct SystemLanguage {
    LANGID system;
    LANGID thread;  // the installer thread's language
    const char* suffix;
    const wchar_t* missingScript;
    const wchar_t* setupTitle;
};

const wchar_t kEnglishMissing[] = L"The Setupext.inf file cannot be found. Please verify the distribution diskette.";

const SystemLanguage kLanguages[] = {
    {0x0407, 0x0407, ".deu",
     L"Die Datei Setupext.inf wurde nicht gefunden. Bitte \u00fcberpr\u00fcfen Sie die Installationsdiskette.",
     L"Installation"},
    {0x0411, 0x0411, ".jpn",
     L"Setupext.inf \u30d5\u30a1\u30a4\u30eb\u304c\u898b\u3064\u304b\u308a\u307e\u305b\u3093\u3002"
     L"\u914d\u5e03\u30c7\u30a3\u30b9\u30af\u3092\u78ba\u8a8d\u3057\u3066\u304f\u3060\u3055\u3044\u3002",
     L"\u30bb\u30c3\u30c8\u30a2\u30c3\u30d7"},
    {0x0404, 0x0404, ".cht",
     L"\u627e\u4e0d\u5230 Setupext.inf \u6a94\u6848\u3002\u8acb\u6aa2\u67e5\u5b89\u88dd\u78c1\u7247\u3002",
     L"\u5b89\u88dd"},
    // Chinese (PRC) systems get the simplified Chinese resources.
    {0x0804, 0x0804, ".chs",
     L"\u627e\u4e0d\u5230 Setupext.inf \u6587\u4ef6\u3002\u8bf7\u68c0\u67e5\u5b89\u88c5\u76d8\u3002",
     L"\u5b89\u88c5"},
    {0x0419, 0x0419, ".rus",
     L"\u0424\u0430\u0439\u043b Setupext.inf \u043d\u0435 \u043d\u0430\u0439\u0434\u0435\u043d. "
     L"\u041f\u0440\u043e\u0432\u0435\u0440\u044c\u0442\u0435 \u0434\u0438\u0441\u0442\u0440\u0438\u0431"
     L"\u0443\u0442\u0438\u0432\u043d\u044b\u0439 \u0434\u0438\u0441\u043a.",
     L"\u0423\u0441\u0442\u0430\u043d\u043e\u0432\u043a\u0430"},
    // Arabic of Egypt: the thread takes Arabic with the default sublanguage.
    {0x0C01, 0x0401, ".ara",
     L"\u062a\u0639\u0630\u0631 \u0627\u0644\u0639\u062b\u0648\u0631 \u0639\u0644\u0649 \u0627\u0644\u0645"
     L"\u0644\u0641 Setupext.inf. \u0627\u0644\u0631\u062c\u0627\u0621 \u0627\u0644\u062a\u062d\u0642\u0642 "
     L"\u0645\u0646 \u0642\u0631\u0635 \u0627\u0644\u062a\u0648\u0632\u064a\u0639.",
     L"\u0627\u0644\u0625\u0639\u062f\u0627\u062f"},
    // Spanish (modern sort): only the thread locale leads to the Spanish table.
    {0x0C0A, 0x040A, ".esp",
     L"No se encuentra el archivo Setupext.inf. Compruebe el disco de distribuci\u00f3n.",
     L"Instalaci\u00f3n"},
    {0x0416, 0x0416, ".bra",
     L"O arquivo Setupext.inf n\u00e3o foi encontrado. Verifique o disco de distribui\u00e7\u00e3o.",
     L"Instala\u00e7\u00e3o"},
    // No Hungarian resources: English.
    {0x040E, 0x040E, ".hng", kEnglishMissing, L"Setup"},
    {0x0409, 0x0409, ".enu", kEnglishMissing, L"Setup"},
};

// The system language this run was started under, or false when the tests
// do not run under a chosen language.
bool ChosenLanguage(const SystemLanguage*& expected)
{
    const char* value = std::getenv("QUORVEX_SYSTEM_LANGUAGE");
    if (value == nullptr || *value == '\0')
        return false;
    const LANGID system = static_cast<LANGID>(std::strtoul(value, nullptr, 16));
    expected = nullptr;
    for (const SystemLanguage& language : kLanguages) {
        if (language.system == system)
            expected = &language;
    }
    return true;
}

#define REQUIRE_LANGUAGE(expected)                                                   \
    const SystemLanguage* expected = nullptr;                                        \
    if (!ChosenLanguage(expected))                                                   \
        GTEST_SKIP() << "run by scripts/languages with a system language";           \
    ASSERT_NE(expected, nullptr) << "no expectations for QUORVEX_SYSTEM_LANGUAGE";   \
    ASSERT_EQ(GetSystemDefaultLangID(), expected->system) << "the prefix has another system language"

// The locale of a thread of any process, read where the system keeps it:
// the CurrentLocale field of the thread's environment block.
bool ThreadLocaleOf(DWORD processId, DWORD threadId, LCID& locale)
{
    struct ThreadBasicInformation {
        LONG exitStatus;
        PVOID environmentBlock;
        HANDLE clientProcess;
        HANDLE clientThread;
        ULONG_PTR affinity;
        LONG priority;
        LONG basePriority;
    };
    using QueryThread = LONG(WINAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryThread>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    const size_t kCurrentLocaleOffset = sizeof(void*) == 8 ? 0x108 : 0xC4;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, processId);
    ThreadBasicInformation information{};
    bool read = query != nullptr && thread != nullptr && process != nullptr &&
                query(thread, 0, &information, sizeof information, nullptr) == 0 &&
                ReadProcessMemory(process, static_cast<BYTE*>(information.environmentBlock) + kCurrentLocaleOffset,
                                  &locale, sizeof locale, nullptr);
    if (thread != nullptr)
        CloseHandle(thread);
    if (process != nullptr)
        CloseHandle(process);
    return read;
}

struct LocaleProbe {
    HANDLE set;
    HANDLE done;
};

DWORD WINAPI HoldDutchLocale(LPVOID parameter)
{
    auto* probe = static_cast<LocaleProbe*>(parameter);
    SetThreadLocale(MAKELCID(0x0413, SORT_DEFAULT));
    SetEvent(probe->set);
    WaitForSingleObject(probe->done, 10000);
    return 0;
}

TEST(InstallerLanguage, ThreadLocaleIsReadFromTheEnvironmentBlock)
{
    REQUIRE_LANGUAGE(expected);
    // The reading itself, on a thread of this program with a locale set.
    LocaleProbe probe{CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, HoldDutchLocale, &probe, 0, &threadId);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(probe.set, 10000);
    LCID locale = 0;
    EXPECT_TRUE(ThreadLocaleOf(GetCurrentProcessId(), threadId, locale));
    EXPECT_EQ(locale, MAKELCID(0x0413, SORT_DEFAULT));
    SetEvent(probe.done);
    WaitForSingleObject(thread, 10000);
    for (HANDLE handle : {thread, probe.set, probe.done})
        CloseHandle(handle);
}

std::string Utf8(const std::wstring& text)
{
    int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                     nullptr);
    std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], length, nullptr,
                            nullptr);
    return bytes;
}

std::wstring WindowTextOf(HWND window)
{
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

struct MessageBoxSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<MessageBoxSearch*>(parameter);
    char className[16] = {};
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && IsWindowVisible(window) && std::string(className) == "#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible message box of process `processId`, or null.
HWND MessageBoxOf(DWORD processId)
{
    MessageBoxSearch search{processId, nullptr};
    EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(InstallerLanguage, MessagesAndThreadLocaleFollowTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    test::ScratchFolder empty("language");
    ASSERT_TRUE(CopyFileA(test::QuorvexPath().c_str(), (empty / "Quorvex.exe").c_str(), FALSE));
    std::string commandLine = "\"" + (empty / "Quorvex.exe") + "\" /S /NODRV";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, empty.Path().c_str(),
                               &startup, &started));
    HWND box = nullptr;
    for (int wait = 0; wait < 600 && box == nullptr; ++wait) {
        Sleep(50);
        box = MessageBoxOf(started.dwProcessId);
    }
    std::wstring text;
    std::wstring caption;
    LCID locale = 0;
    bool localeRead = false;
    if (box != nullptr) {
        // The box may be visible before its text is set.
        for (int wait = 0; wait < 80 && text.empty(); ++wait) {
            Sleep(25);
            text = WindowTextOf(GetDlgItem(box, 0xFFFF));
        }
        caption = WindowTextOf(box);
        localeRead = ThreadLocaleOf(started.dwProcessId, GetWindowThreadProcessId(box, nullptr), locale);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    DWORD code = 0;
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(started.hProcess, 99);
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);

    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(Utf8(text), Utf8(expected->missingScript)) << "string 3 in " << std::hex << expected->system;
    EXPECT_EQ(Utf8(caption), Utf8(expected->setupTitle)) << "string 29 in " << std::hex << expected->system;
    EXPECT_TRUE(localeRead);
    EXPECT_EQ(locale, MAKELCID(expected->thread, SORT_DEFAULT));
}

const char* const kSuffixes[] = {".deu", ".jpn", ".cht", ".chs", ".rus", ".ara", ".esp",
                                 ".bra", ".ptg", ".hng", ".enu", ""};

std::string FolderFor(const std::string& suffix)
{
    return suffix.empty() ? "plain" : suffix.substr(1);
}

// One application section per language form, each with a folder of its own;
// the tables and the item are shared.
std::string LanguageScript(const std::string& destination)
{
    std::string script;
    for (const char* suffix : kSuffixes) {
        script += std::string("[App") + suffix + "]\nAppName=\"Language Test\"\nProduceName=Language Test\n";
        script += "DefDir=" + destination + "\\" + FolderFor(suffix) + "\n";
    }
    return script +
           "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
           "[SetupApps]\nMarker=1,MarkerItem,MarkerFiles,,,,,,\n"
           "[MarkerItem]\nDefInstall=Y\n"
           "[MarkerFiles]\nMarker,1-1:marker.txt,1:marker.txt,N,Y,0\n";
}

TEST(InstallerLanguage, ScriptSectionsFollowTheSuffix)
{
    REQUIRE_LANGUAGE(expected);
    const std::string suffix = expected->suffix;
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Language Test"));
    test::ScratchFolder destination("language");
    test::Medium medium(LanguageScript(destination.Path()));
    medium.AddFile("marker.txt", "marker");

    ASSERT_EQ(medium.Run("/S /NODRV"), 0);
    const std::string target = destination / FolderFor(suffix);
    EXPECT_EQ(test::NamesIn(destination.Path()), std::vector<std::string>({FolderFor(suffix)}));
    EXPECT_EQ(test::ReadFileBytes(target + "\\marker.txt"), "marker");
    // The record names its sections with the same suffix.
    Text record;
    ASSERT_TRUE(ReadDefaultValue(HKEY_CLASSES_ROOT, Text("SetupExt\\Language Test\\INFNAME"), record, 255));
    const std::string content = test::ReadFileBytes(record.str());
    EXPECT_NE(content.find("[App" + suffix + "]\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find("[Disks" + suffix + "]\r\n"), std::string::npos) << content;

    // Removed again under the same language: the record's sections are found.
    EXPECT_EQ(medium.Run("/S /@SetupExt\\Language Test"), 0);
    EXPECT_FALSE(test::FileExistsAt(target + "\\marker.txt"));
    EXPECT_FALSE(test::FileExistsAt(record.str()));
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Language Test"));
}

}  // namespace
