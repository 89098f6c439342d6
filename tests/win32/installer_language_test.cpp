// The real installer under a given system language: the language of its
// messages, the locale of its thread and the language sections of its
// script. These tests need the language set through the Wine prefix, so
// scripts/languages runs them once per language with the system language it
// set in QUORVEX_SYSTEM_LANGUAGE; in other runs they are skipped.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "base/registry.h"
#include "base/text.h"
#include "ui/resource_ids.h"
#include "ui/wizard_resources.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/medium.h"
#include "win32/support/support.h"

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
    {0x0412, 0x0412, ".kor",
     L"Setupext.inf \ud30c\uc77c\uc744 \ucc3e\uc744 \uc218 \uc5c6\uc2b5\ub2c8\ub2e4. "
     L"\ubc30\ud3ec \ub514\uc2a4\ud06c\ub97c \ud655\uc778\ud558\uc2ed\uc2dc\uc624.",
     L"\uc124\uce58"},
    // No Hungarian resources: English.
    {0x040E, 0x040E, ".hng", kEnglishMissing, L"Setup"},
    {0x0409, 0x0409, ".enu", kEnglishMissing, L"Setup"},
    // The edges of the suffix table: English of Britain is English; every
    // Portuguese but Brazil's has a suffix of its own, yet its thread takes
    // the default sublanguage, Brazil's, and so its texts; Hong Kong reads
    // Traditional Chinese; Croatian shares Serbian's suffix; Hebrew has
    // none, and its script's sections without suffix are read.
    {0x0809, 0x0409, ".enu", kEnglishMissing, L"Setup"},
    {0x0816, 0x0416, ".ptg",
     L"O arquivo Setupext.inf n\u00e3o foi encontrado. Verifique o disco de distribui\u00e7\u00e3o.",
     L"Instala\u00e7\u00e3o"},
    {0x0C04, 0x0404, ".cht",
     L"\u627e\u4e0d\u5230 Setupext.inf \u6a94\u6848\u3002\u8acb\u6aa2\u67e5\u5b89\u88dd\u78c1\u7247\u3002",
     L"\u5b89\u88dd"},
    {0x041A, 0x041A, ".srb", kEnglishMissing, L"Setup"},
    {0x040D, 0x040D, "", kEnglishMissing, L"Setup"},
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

std::wstring ControlTextOf(HWND dialog, int id)
{
    return WindowTextOf(GetDlgItem(dialog, id));
}

// What the installer shows in a folder without a script, seen from outside:
// the message box (string 3, titled with string 29), the locale of the thread
// that shows it, and the exit code once the box is answered.
struct MissingScriptRun {
    bool boxShown = false;
    std::wstring text;
    std::wstring caption;
    bool localeRead = false;
    LCID locale = 0;
    int exitCode = -1;
};

MissingScriptRun RunWithoutScript()
{
    MissingScriptRun seen;
    test::ScratchFolder empty("language");
    if (!CopyFileA(test::QuorvexPath().c_str(), (empty / "Quorvex.exe").c_str(), FALSE))
        return seen;
    test::RunningInstaller run(empty / "Quorvex.exe", "/S /NODRV", empty.Path());
    HWND box = run.WaitForMessageBox(30000);
    if (box != nullptr) {
        seen.boxShown = true;
        seen.text = ControlTextOf(box, 0xFFFF);
        seen.caption = WindowTextOf(box);
        DWORD processId = 0;
        const DWORD threadId = GetWindowThreadProcessId(box, &processId);
        seen.localeRead = ThreadLocaleOf(processId, threadId, seen.locale);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    seen.exitCode = run.WaitForExit();
    return seen;
}

TEST(InstallerLanguage, MessagesFollowTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    const MissingScriptRun seen = RunWithoutScript();
    ASSERT_TRUE(seen.boxShown) << "no message box";
    EXPECT_EQ(seen.exitCode, 1603);
    EXPECT_EQ(Utf8(seen.text), Utf8(expected->missingScript)) << "string 3 in " << std::hex << expected->system;
    EXPECT_EQ(Utf8(seen.caption), Utf8(expected->setupTitle)) << "string 29 in " << std::hex << expected->system;
}

// The locale is read from the installer's memory, which a 32-bit program
// under CPU emulation cannot do (the emulator's addresses are not the
// program's): the 32-bit leg runs only the test above.
TEST(InstallerLanguage, ThreadLocaleFollowsTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    const MissingScriptRun seen = RunWithoutScript();
    ASSERT_TRUE(seen.boxShown) << "no message box";
    EXPECT_TRUE(seen.localeRead);
    EXPECT_EQ(seen.locale, MAKELCID(expected->thread, SORT_DEFAULT));
}

const char* const kSuffixes[] = {".deu", ".jpn", ".kor", ".cht", ".chs", ".rus", ".ara", ".esp",
                                 ".bra", ".ptg", ".hng", ".enu", ".srb", ""};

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

// What the dialogs of the installer show in a language: one or two texts of
// each dialog, as the resources of that language hold them. Languages with
// messages but no dialogs of their own see the English dialogs.
struct DialogTexts {
    LANGID system;
    const char* tag;  // in the names of the pictures
    const wchar_t* destinationFirst;  // dialog 2
    const wchar_t* ok;
    const wchar_t* cancel;
    const wchar_t* diskFirst;        // dialog 3
    const wchar_t* progressCancel;   // dialog 4
    const wchar_t* keepExisting;     // dialog 7
    const wchar_t* removeFirst;      // dialog 8
};

const DialogTexts kEnglishDialogs = {
    0, "en",
    L"Setup will install the application(s) into the following directory which will be created on your hard disk.",
    L"&Ok", L"&Cancel", L"Setup needs the following disk:", L"&Cancel", L"&Keep existing file",
    L"Uninstall will remove the application(s) from your Windows, and delete those files and directories which were "
    L"created in your hard disk."};

DialogTexts EnglishDialogsFor(LANGID system, const char* tag)
{
    DialogTexts texts = kEnglishDialogs;
    texts.system = system;
    texts.tag = tag;
    return texts;
}

const DialogTexts kDialogTexts[] = {
    {0x0407, "de",
     L"Die Installation kopiert die Anwendung(en) in das folgende Verzeichnis, das auf Ihrer Festplatte "
     L"erstellt wird.",
     L"&OK",
     L"&Abbrechen",
     L"Die Installation ben\u00f6tigt den folgenden Datentr\u00e4ger:",
     L"&Abbrechen",
     L"Vorhandene Datei &behalten",
     L"Die Deinstallation entfernt die Anwendung(en) aus Windows und l\u00f6scht die Dateien und "
     L"Verzeichnisse, die auf Ihrer Festplatte erstellt wurden."},
    {0x0411, "ja",
     L"\u30bb\u30c3\u30c8\u30a2\u30c3\u30d7\u306f\u3001\u6b21\u306e\u30c7\u30a3\u30ec\u30af\u30c8\u30ea"
     L"\u306b\u30a2\u30d7\u30ea\u30b1\u30fc\u30b7\u30e7\u30f3\u3092\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb"
     L"\u3057\u307e\u3059\u3002\u3053\u306e\u30c7\u30a3\u30ec\u30af\u30c8\u30ea\u306f\u30cf\u30fc\u30c9 "
     L"\u30c7\u30a3\u30b9\u30af\u4e0a\u306b\u4f5c\u6210\u3055\u308c\u307e\u3059\u3002",
     L"OK(&O)",
     L"\u30ad\u30e3\u30f3\u30bb\u30eb(&C)",
     L"\u30bb\u30c3\u30c8\u30a2\u30c3\u30d7\u306b\u306f\u6b21\u306e\u30c7\u30a3\u30b9\u30af\u304c\u5fc5"
     L"\u8981\u3067\u3059:",
     L"\u30ad\u30e3\u30f3\u30bb\u30eb(&C)",
     L"\u65e2\u5b58\u306e\u30d5\u30a1\u30a4\u30eb\u3092\u6b8b\u3059(&K)",
     L"\u30a2\u30f3\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb\u306f\u3001\u30a2\u30d7\u30ea\u30b1\u30fc\u30b7"
     L"\u30e7\u30f3\u3092 Windows \u304b\u3089\u524a\u9664\u3057\u3001\u30cf\u30fc\u30c9 "
     L"\u30c7\u30a3\u30b9\u30af\u4e0a\u306b\u4f5c\u6210\u3055\u308c\u305f\u30d5\u30a1\u30a4\u30eb\u3068"
     L"\u30c7\u30a3\u30ec\u30af\u30c8\u30ea\u3092\u524a\u9664\u3057\u307e\u3059\u3002"},
    {0x0404, "zh-tw",
     L"\u5b89\u88dd\u7a0b\u5f0f\u6703\u5c07\u61c9\u7528\u7a0b\u5f0f\u5b89\u88dd\u5230\u4e0b\u5217\u76ee"
     L"\u9304\uff0c\u6b64\u76ee\u9304\u5c07\u5efa\u7acb\u5728\u60a8\u7684\u786c\u789f\u4e0a\u3002",
     L"\u78ba\u5b9a(&O)",
     L"\u53d6\u6d88(&C)",
     L"\u5b89\u88dd\u7a0b\u5f0f\u9700\u8981\u4e0b\u5217\u78c1\u7247\uff1a",
     L"\u53d6\u6d88(&C)",
     L"\u4fdd\u7559\u73fe\u6709\u6a94\u6848(&K)",
     L"\u89e3\u9664\u5b89\u88dd\u6703\u5f9e Windows "
     L"\u79fb\u9664\u61c9\u7528\u7a0b\u5f0f\uff0c\u4e26\u522a\u9664\u5728\u786c\u789f\u4e0a\u5efa\u7acb"
     L"\u7684\u6a94\u6848\u8207\u76ee\u9304\u3002"},
    {0x0804, "zh-cn",
     L"\u5b89\u88c5\u7a0b\u5e8f\u5c06\u628a\u5e94\u7528\u7a0b\u5e8f\u5b89\u88c5\u5230\u4ee5\u4e0b\u76ee"
     L"\u5f55\u4e2d\uff0c\u6b64\u76ee\u5f55\u5c06\u5728\u786c\u76d8\u4e0a\u521b\u5efa\u3002",
     L"\u786e\u5b9a(&O)",
     L"\u53d6\u6d88(&C)",
     L"\u5b89\u88c5\u7a0b\u5e8f\u9700\u8981\u4e0b\u5217\u78c1\u76d8\uff1a",
     L"\u53d6\u6d88(&C)",
     L"\u4fdd\u7559\u73b0\u6709\u6587\u4ef6(&K)",
     L"\u5378\u8f7d\u7a0b\u5e8f\u5c06\u4ece Windows "
     L"\u4e2d\u5220\u9664\u5e94\u7528\u7a0b\u5e8f\uff0c\u5e76\u5220\u9664\u5728\u786c\u76d8\u4e0a\u521b"
     L"\u5efa\u7684\u6587\u4ef6\u548c\u76ee\u5f55\u3002"},
    // Spanish of the modern sort: the language-neutral Spanish dialogs.
    {0x0C0A, "es",
     L"La instalaci\u00f3n copiar\u00e1 la(s) aplicaci\u00f3n(es) en el siguiente directorio, que se "
     L"crear\u00e1 en el disco duro.",
     L"&Aceptar",
     L"&Cancelar",
     L"La instalaci\u00f3n necesita el disco siguiente:",
     L"&Cancelar",
     L"&Conservar archivo existente",
     L"La desinstalaci\u00f3n quitar\u00e1 la(s) aplicaci\u00f3n(es) de Windows y eliminar\u00e1 los "
     L"archivos y directorios que se crearon en el disco duro."},
    // Messages in their language but no dialogs of their own: English
    // dialogs; and Hungarian, with neither.
    EnglishDialogsFor(0x0419, "ru"),
    EnglishDialogsFor(0x0C01, "ar"),
    EnglishDialogsFor(0x0416, "pt-br"),
    EnglishDialogsFor(0x040E, "hu"),
};

// The dialog texts of the system language of this run, or null where the
// run does not look at the dialogs.
const DialogTexts* DialogTextsFor(LANGID system)
{
    for (const DialogTexts& texts : kDialogTexts) {
        if (texts.system == system)
            return &texts;
    }
    return nullptr;
}

void ExpectControlText(HWND dialog, int id, const wchar_t* expected, const char* what)
{
    EXPECT_EQ(Utf8(ControlTextOf(dialog, id)), Utf8(expected)) << what;
}

void KeepPicture(HWND window, const DialogTexts& texts, const std::string& name)
{
    EXPECT_TRUE(test::SaveWindowPicture(window, test::PictureFolder() + "\\languages-" + texts.tag + "-" + name +
                                                    ".bmp"));
}

const char kDialogProduct[] = "Language Dialogs";

// Every classic dialog of an installation and its removal, shown by the
// real installer to a user of the system language: dialog 2, the progress
// dialog with dialog 7 above it (an older file over a newer one), dialog 3
// (a file not on the medium until the user "inserts" it), and dialog 8.
TEST(InstallerLanguage, ClassicDialogsSpeakTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    const DialogTexts* texts = DialogTextsFor(expected->system);
    if (texts == nullptr)
        GTEST_SKIP() << "the dialogs are looked at under other languages";
    const std::string key = std::string("SetupExt\\") + kDialogProduct;
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
    test::ScratchFolder destination("language");
    const std::string target = destination / "Tool";
    test::Medium medium(std::string("[App]\nAppName=\"") + kDialogProduct + "\"\nCaption=" + kDialogProduct +
                        "\nDefDir=" + target + "\nProduceName=" + kDialogProduct +
                        "\nNoPMInfo=Y\n[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
                        "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\n"
                        "[ToolFiles]\nTool,1-1:tool.exe,1:tool.exe,N,Y,0\nLater,1-1:later.txt,1:later.txt,N,Y,0\n");
    ASSERT_TRUE(CopyFileA(test::ProgramPath("version_one").c_str(), (medium / "tool.exe").c_str(), FALSE));
    CreateDirectoryA(target.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(test::ProgramPath("version_two").c_str(), (target + "\\tool.exe").c_str(), FALSE));

    test::RunningInstaller run(medium, "/NODRV");
    HWND choice = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(choice, nullptr) << "dialog 2 did not appear";
    ExpectControlText(choice, IDC_TEXT_FIRST, texts->destinationFirst, "dialog 2");
    ExpectControlText(choice, IDOK, texts->ok, "dialog 2's OK");
    ExpectControlText(choice, IDCANCEL, texts->cancel, "dialog 2's Cancel");
    KeepPicture(choice, *texts, "dialog2");
    EXPECT_TRUE(test::PressToClose(choice, IDOK));

    HWND conflict = run.WaitForDialog(IDC_EXISTING_LIST, "ListBox");
    ASSERT_NE(conflict, nullptr) << "no version conflict dialog";
    HWND progress = run.WaitForDialog(IDC_PROGRESS_METER, "zvmeterctl");
    ASSERT_NE(progress, nullptr) << "no progress dialog";
    ExpectControlText(conflict, IDC_KEEP_EXISTING, texts->keepExisting, "dialog 7");
    ExpectControlText(progress, IDCANCEL, texts->progressCancel, "dialog 4");
    KeepPicture(conflict, *texts, "dialog7");
    // Dialog 7 stands over the progress dialog: with the progress dialog
    // moved to the top of the screen, both show.
    SetWindowPos(progress, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(test::WaitUntil([&] {
        RECT moved{};
        return GetWindowRect(progress, &moved) && moved.top == 0;
    }));
    KeepPicture(progress, *texts, "dialog4");
    EXPECT_TRUE(test::PressToClose(conflict, IDC_KEEP_EXISTING));

    HWND prompt = run.WaitForDialog(IDC_SOURCE_EDIT, "Edit");
    ASSERT_NE(prompt, nullptr) << "no disk prompt";
    ExpectControlText(prompt, IDC_TEXT_FIRST, texts->diskFirst, "dialog 3");
    KeepPicture(prompt, *texts, "dialog3");
    medium.AddFile("later.txt", "later");
    EXPECT_TRUE(test::PressToClose(prompt, IDOK));
    HWND done = run.WaitForMessageBox();
    ASSERT_NE(done, nullptr) << "no outcome message";
    EXPECT_TRUE(test::PressToClose(done, IDOK));
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\later.txt"), "later");

    test::RunningInstaller removal(medium, "/@" + key);
    HWND removeChoice = removal.WaitForDialog(IDC_KEEP_FILES, "Button");
    ASSERT_NE(removeChoice, nullptr) << "dialog 8 did not appear";
    ExpectControlText(removeChoice, IDC_TEXT_FIRST, texts->removeFirst, "dialog 8");
    KeepPicture(removeChoice, *texts, "dialog8");
    EXPECT_TRUE(test::PressToClose(removeChoice, IDOK));
    HWND removed = removal.WaitForMessageBox();
    ASSERT_NE(removed, nullptr) << "no outcome message of the removal";
    EXPECT_TRUE(test::PressToClose(removed, IDOK));
    EXPECT_EQ(removal.WaitForExit(), 0);
    EXPECT_FALSE(test::FileExistsAt(target + "\\later.txt"));
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
}

// What the install wizard's pages show where they exist in the system's
// language.
struct WizardTexts {
    LANGID system;
    const char* tag;
    const wchar_t* exitPrograms;  // welcome page
    const wchar_t* componentsHeader;
    const wchar_t* programFolderHeader;
    const wchar_t* startHeader;
    const wchar_t* finishHeader;
};

const WizardTexts kWizardTexts[] = {
    {0x0404, "zh-tw",
     L"\u5f37\u70c8\u5efa\u8b70\u60a8\u5728\u57f7\u884c\u6b64\u7a0b\u5f0f\u4e4b\u524d\uff0c\u5148\u7d50"
     L"\u675f\u6240\u6709 Windows \u7a0b\u5f0f\u3002",
     L"\u9078\u64c7\u5b89\u88dd\u9805\u76ee\u8207\u8cc7\u6599\u593e",
     L"\u9078\u64c7\u7a0b\u5f0f\u96c6\u4e2d\u7684\u8cc7\u6599\u593e",
     L"\u958b\u59cb\u5b89\u88dd\u3002",
     L"\u5b89\u88dd\u5b8c\u6210"},
    {0x0804, "zh-cn",
     L"\u5f3a\u70c8\u5efa\u8bae\u60a8\u5728\u8fd0\u884c\u672c\u7a0b\u5e8f\u4e4b\u524d\uff0c\u5148\u9000"
     L"\u51fa\u6240\u6709 Windows \u7a0b\u5e8f\u3002",
     L"\u9009\u62e9\u5b89\u88c5\u9879\u76ee\u548c\u6587\u4ef6\u5939",
     L"\u9009\u62e9\u201c\u5f00\u59cb\u201d\u83dc\u5355\u4e2d\u7684\u7a0b\u5e8f\u6587\u4ef6\u5939",
     L"\u5f00\u59cb\u5b89\u88c5\u3002",
     L"\u5b89\u88c5\u5b8c\u6210"},
};

constexpr int kSheetNext = 0x3024;
constexpr int kSheetFinish = 0x3025;

HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Waits until the sheet shows the page whose control `id` reads `text`.
bool WaitForPage(HWND sheet, int id, const wchar_t* text, DWORD timeoutMs = 20000)
{
    return test::WaitUntil([&] { return ControlTextOf(CurrentPage(sheet), id) == text; }, timeoutMs);
}

// Every page of the install wizard, Next pressed on each, in the system's
// language.
TEST(InstallerLanguage, WizardPagesSpeakTheSystemLanguage)
{
    REQUIRE_LANGUAGE(expected);
    const WizardTexts* texts = nullptr;
    for (const WizardTexts& row : kWizardTexts) {
        if (row.system == expected->system)
            texts = &row;
    }
    if (texts == nullptr)
        GTEST_SKIP() << "the wizard is looked at under other languages";
    test::ScratchFolder destination("language");
    const std::string target = destination / "Wizard";
    CreateDirectoryA(target.c_str(), nullptr);
    test::Medium medium(std::string("[App]\nAppName=\"Language Wizard\"\nCaption=Language Wizard\nDefDir=") + target +
                        "\nDefPMGroup=Language Wizard\nEnableNewUI=Y\nDontKeepUninstallInfo=Y\n"
                        "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
                        "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\n"
                        "[ToolFiles]\nTool,1-1:tool.txt,1:tool.txt,N,Y,0\n");
    medium.AddFile("tool.txt", "tool");

    test::RunningInstaller run(medium, "/NODRV");
    HWND sheet = run.WaitForDialog(kSheetNext, "Button");
    ASSERT_NE(sheet, nullptr) << "the wizard did not appear";
    struct Step {
        int id;
        const wchar_t* text;
        const char* picture;
    };
    const Step steps[] = {
        {IDC_WIZARD_EXIT_PROGRAMS, texts->exitPrograms, "wizard13100"},
        {IDC_WIZARD_HEADER, texts->componentsHeader, "wizard13200"},
        {IDC_WIZARD_HEADER, texts->programFolderHeader, "wizard13300"},
        {IDC_WIZARD_HEADER, texts->startHeader, "wizard13400"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(WaitForPage(sheet, step.id, step.text))
            << step.picture << " shows " << Utf8(ControlTextOf(CurrentPage(sheet), step.id));
        EXPECT_TRUE(test::SaveWindowPicture(sheet, test::PictureFolder() + "\\languages-" + texts->tag + "-" +
                                                       step.picture + ".bmp"));
        test::ClickControl(GetDlgItem(sheet, kSheetNext));
    }
    ASSERT_TRUE(WaitForPage(sheet, IDC_WIZARD_HEADER, texts->finishHeader, 60000))
        << "the finish page shows " << Utf8(ControlTextOf(CurrentPage(sheet), IDC_WIZARD_HEADER));
    EXPECT_TRUE(test::SaveWindowPicture(sheet, test::PictureFolder() + "\\languages-" + texts->tag + "-wizard13500.bmp"));
    test::ClickControl(GetDlgItem(sheet, kSheetFinish));
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\tool.txt"), "tool");
}

}  // namespace
