/*
 * Checks how RegistryEntry::Parse splits a comma-separated registry line into root, value kind,
 * key path, value name, directory number and data, and how RecordLine writes the entry back in a
 * form that parses to the same fields. EffectiveData joins the data to the path of a linked
 * DirectoryEntry and quotes the program when switches follow it; ValueBytes turns the effective
 * data into the bytes stored for the kind. Other checks cover key paths that name no key, the
 * default-value and whole-key tests, and ReplaceRunWords on the run's install date and size.
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/registry_entry.h"

using namespace quorvex;

namespace {

// One line to parse, each field Parse must fill, and the record line RecordLine must write for it.
struct ParseCase {
    const char* line;
    RegistryRoot root;
    RegistryValueKind kind;
    const char* keyPath;
    const char* valueName;
    int32_t directoryNumber;
    const char* data;
    const char* record;  // the record line written back
};

class RegistryLineTable : public testing::TestWithParam<ParseCase> {};

// Parse keeps only the directory number and never links a directory, so the pointer stays null;
// the EffectiveData tests below set it by hand.
TEST_P(RegistryLineTable, ParsesAndWritesBack)
{
    const ParseCase& c = GetParam();
    RegistryEntry entry = RegistryEntry::Parse(c.line);
    EXPECT_EQ(entry.root, c.root);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_EQ(entry.keyPath.str(), c.keyPath);
    EXPECT_EQ(entry.valueName.str(), c.valueName);
    EXPECT_EQ(entry.directoryNumber, c.directoryNumber);
    EXPECT_EQ(entry.data.str(), c.data);
    EXPECT_EQ(entry.directory, nullptr);
    EXPECT_EQ(entry.RecordLine().str(), c.record);
}

using R = RegistryRoot;
using K = RegistryValueKind;
// Short and long root names both parse, with blanks trimmed and case ignored. HKEY_CLASSES_ROOT,
// HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_USERS are written in long form, while other roots
// keep their short form. The fifth field is "number:data": later colons stay in the data ("-2:x:y"
// gives -2 and "x:y"), a sixth field is dropped, and a field with no colon is only a number
// ("Fast" reads as 0). Number 0 with empty data writes no fifth field, but "3:" is kept. Unknown
// root or kind names fall back to classes root and REG_SZ.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryLineTable,
    testing::Values(
        ParseCase{"_HLMWINCUR_,REG_SZ,App Paths\\Tool.exe,NULL,1:Tool.exe", R::kLocalMachineCurrentVersion,
                  K::kString, "App Paths\\Tool.exe", "NULL", 1, "Tool.exe",
                  "_HLMWINCUR_,REG_SZ,App Paths\\Tool.exe,NULL,1:Tool.exe"},
        ParseCase{"_HCR_,REG_SZ,.tbl,NULL,0:TabletFile", R::kClassesRoot, K::kString, ".tbl", "NULL", 0,
                  "TabletFile", "HKEY_CLASSES_ROOT,REG_SZ,.tbl,NULL,0:TabletFile"},
        ParseCase{" hkey_current_user , _dword_ , Software\\Q , Count , 0:42 ", R::kCurrentUser, K::kNumber,
                  "Software\\Q", "Count", 0, "42", "HKEY_CURRENT_USER,REG_DWORD,Software\\Q,Count,0:42"},
        ParseCase{"_HCU_,REG_DWORD,K,V,0:7", R::kCurrentUser, K::kNumber, "K", "V", 0, "7",
                  "HKEY_CURRENT_USER,REG_DWORD,K,V,0:7"},
        ParseCase{"_HLM_,_WORD_,K,V,0:65537", R::kLocalMachine, K::kTwoBytes, "K", "V", 0, "65537",
                  "HKEY_LOCAL_MACHINE,_WORD_,K,V,0:65537"},
        ParseCase{"_HUR_,_byte_,K,V,0:300", R::kUsers, K::kOneByte, "K", "V", 0, "300",
                  "HKEY_USERS,_BYTE_,K,V,0:300"},
        ParseCase{"_SERVICES_,REG_BINARY,Tablet,Blob", R::kServices, K::kBinary, "Tablet", "Blob", 0, "",
                  "_SERVICES_,REG_BINARY,Tablet,Blob"},
        // Without a colon the fifth field is a number and the data is empty.
        ParseCase{"_HCUSW_,REG_SZ,Q,Mode,Fast", R::kCurrentUserSoftware, K::kString, "Q", "Mode", 0, "",
                  "_HCUSW_,REG_SZ,Q,Mode"},
        ParseCase{"_HCUSW_,REG_SZ,Q,Mode,3", R::kCurrentUserSoftware, K::kString, "Q", "Mode", 3, "",
                  "_HCUSW_,REG_SZ,Q,Mode,3:"},
        ParseCase{"_HCUWIN_,REG_SZ,Q,V,-2:x:y", R::kCurrentUserWindows, K::kString, "Q", "V", -2, "x:y",
                  "_HCUWIN_,REG_SZ,Q,V,-2:x:y"},
        ParseCase{"_HLMWIN_,REG_SZ,Q,V,1:data,ignored", R::kLocalMachineWindows, K::kString, "Q", "V", 1, "data",
                  "_HLMWIN_,REG_SZ,Q,V,1:data"},
        // A whole-key line keeps no number or data in its record.
        ParseCase{"_VXD_,REG_SZ,Pen", R::kVxd, K::kString, "Pen", "", 0, "", "_VXD_,REG_SZ,Pen"},
        ParseCase{"_CLASS_,REG_SZ,Pen,,1:x", R::kClass, K::kString, "Pen", "", 1, "x", "_CLASS_,REG_SZ,Pen"},
        ParseCase{"_ENUM_,REG_SZ,Root", R::kEnum, K::kString, "Root", "", 0, "", "_ENUM_,REG_SZ,Root"},
        ParseCase{"_HLMSW_,REG_SZ,V", R::kLocalMachineSoftware, K::kString, "V", "", 0, "", "_HLMSW_,REG_SZ,V"},
        ParseCase{"_HCUWINCUR_,REG_SZ,Run,Pen,0:pen.exe", R::kCurrentUserCurrentVersion, K::kString, "Run", "Pen",
                  0, "pen.exe", "_HCUWINCUR_,REG_SZ,Run,Pen,0:pen.exe"},
        // Unknown names keep the defaults.
        ParseCase{"HKEY_NOWHERE,REG_QWORD,K,V,0:1", R::kClassesRoot, K::kString, "K", "V", 0, "1",
                  "HKEY_CLASSES_ROOT,REG_SZ,K,V,0:1"},
        ParseCase{",,K", R::kClassesRoot, K::kString, "K", "", 0, "", "HKEY_CLASSES_ROOT,REG_SZ,K"},
        // An empty key path writes an empty record line, which the reader skips.
        ParseCase{"_HCU_,REG_SZ,,V,0:x", R::kCurrentUser, K::kString, "", "V", 0, "x", ""},
        ParseCase{"", R::kClassesRoot, K::kString, "", "", 0, "", ""},
        // Fields that the reader would split are quoted in the record.
        ParseCase{"_HCU_,REG_SZ,\"Software\\A,B\",\"x,y\",0:\"p,q\"", R::kCurrentUser, K::kString,
                  "Software\\A,B", "x,y", 0, "p,q", "HKEY_CURRENT_USER,REG_SZ,\"Software\\A,B\",\"x,y\",0:\"p,q\""},
        ParseCase{"_HCU_,REG_SZ,\"Key,\"", R::kCurrentUser, K::kString, "Key,", "", 0, "",
                  "HKEY_CURRENT_USER,REG_SZ,\"Key,\""},
        ParseCase{"_HCU_,REG_SZ,K,V,0:\" padded \"", R::kCurrentUser, K::kString, "K", "V", 0, " padded ",
                  "HKEY_CURRENT_USER,REG_SZ,K,V,0:\" padded \""}));

// Each line is parsed, written with RecordLine and parsed again. All six fields must agree, which
// covers quoted commas and blanks, a trailing comma inside a key path, and a nonzero number with
// the _WORD_ kind.
TEST(RegistryLine, RecordReadsBackTheSameEntry)
{
    const char* lines[] = {
        "_HCU_,REG_SZ,\"Software\\A,B\",\"x,y\",0:\"p,q\"",
        "_HCU_,REG_SZ,\"Software\\Key,\"",  // would otherwise read back as a whole-key entry of "Software\Key"
        "_HLMWINCUR_,_WORD_,App Paths\\T.exe,NULL,4:12",
        "_HCU_,REG_SZ,K,V,0:\" padded \"",
    };
    for (const char* line : lines) {
        RegistryEntry first = RegistryEntry::Parse(line);
        RegistryEntry again = RegistryEntry::Parse(first.RecordLine().view());
        EXPECT_EQ(again.root, first.root) << line;
        EXPECT_EQ(again.kind, first.kind) << line;
        EXPECT_EQ(again.keyPath, first.keyPath) << line;
        EXPECT_EQ(again.valueName, first.valueName) << line;
        EXPECT_EQ(again.directoryNumber, first.directoryNumber) << line;
        EXPECT_EQ(again.data, first.data) << line;
    }
}

// A 609-character key path ("Software\" plus 600 letters) and 700 characters of data must come
// back whole in the record line.
TEST(RegistryLine, LongRecordLinesAreNotCut)
{
    std::string key = "Software\\" + std::string(600, 'k');
    RegistryEntry entry = RegistryEntry::Parse("_HCU_,REG_SZ," + key + ",V,0:" + std::string(700, 'd'));
    Text record = entry.RecordLine();
    EXPECT_EQ(record.str(), "HKEY_CURRENT_USER,REG_SZ," + key + ",V,0:" + std::string(700, 'd'));
}

// With no linked directory the data is returned as read. With one, the directory's path and the
// data are joined by exactly one backslash: "C:\Program Files\Tool" plus "Tool.exe" gains a
// backslash, while "C:\" plus "\Tool.exe" keeps a single one. Empty data leaves "C:\Tool\", and an
// empty path adds nothing. Only the path of the DirectoryEntry affects the result here.
TEST(RegistryLine, EffectiveDataJoinsTheLinkedFolderOnce)
{
    RegistryEntry entry = RegistryEntry::Parse("_HLMWINCUR_,REG_SZ,App Paths\\Tool.exe,NULL,1:Tool.exe");
    EXPECT_EQ(entry.EffectiveData().str(), "Tool.exe");
    DirectoryEntry folder;
    folder.number = 1;
    folder.text = "%Program Files%\\Tool";
    folder.path = "C:\\Program Files\\Tool";
    entry.directory = &folder;
    EXPECT_EQ(entry.EffectiveData().str(), "C:\\Program Files\\Tool\\Tool.exe");
    folder.path = "C:\\";
    EXPECT_EQ(entry.EffectiveData().str(), "C:\\Tool.exe");
    entry.data = "\\Tool.exe";
    EXPECT_EQ(entry.EffectiveData().str(), "C:\\Tool.exe");
    entry.data = "";
    folder.path = "C:\\Tool";
    EXPECT_EQ(entry.EffectiveData().str(), "C:\\Tool\\");
    folder.path = "";  // a directory that resolved to nothing adds nothing
    entry.data = "Tool.exe";
    EXPECT_EQ(entry.EffectiveData().str(), "Tool.exe");
    // The record keeps the data as read.
    EXPECT_EQ(entry.RecordLine().str(), "_HLMWINCUR_,REG_SZ,App Paths\\Tool.exe,NULL,1:Tool.exe");
}

// When a blank and a slash follow the file name, the joined program path is put in quotes and the
// switches follow it unquoted, so a folder with blanks stays one argument. Without switches
// nothing is quoted, even with blanks in the folder. A slash inside a name ("a/b") and dash
// switches start nothing. With no linked directory, or one whose path is empty, the data is
// returned unchanged.
TEST(RegistryLine, EffectiveDataQuotesAProgramFollowedByItsSwitches)
{
    struct Case {
        const char* data;
        const char* folder;  // null: no linked directory
        const char* effective;
    } cases[] = {
        // The uninstall command of the system's list of installed programs.
        {"Quorvex.EXE /@SetupExt\\Korvane Tablet", "C:\\Program Files\\Korvane\\Tablet",
         "\"C:\\Program Files\\Korvane\\Tablet\\Quorvex.EXE\" /@SetupExt\\Korvane Tablet"},
        {"Quorvex.EXE /S /@SetupExt\\Pen", "C:\\Tablet\\", "\"C:\\Tablet\\Quorvex.EXE\" /S /@SetupExt\\Pen"},
        {"\\bin\\tool.exe /register", "C:\\A B", "\"C:\\A B\\bin\\tool.exe\" /register"},
        // No switches: a path, as ever (an icon's index follows a comma).
        {"Quorvex.EXE", "C:\\A B", "C:\\A B\\Quorvex.EXE"},
        {"Quorvex.EXE,0", "C:\\A B", "C:\\A B\\Quorvex.EXE,0"},
        // A dash may belong to a file name; only a slash begins switches.
        {"Pen - Tool.exe -x", "C:\\A", "C:\\A\\Pen - Tool.exe -x"},
        {"a/b", "C:\\A", "C:\\A\\a/b"},
        // Without a folder the data is what the line says.
        {"Quorvex.EXE /@SetupExt\\Pen", nullptr, "Quorvex.EXE /@SetupExt\\Pen"},
        {"Quorvex.EXE /@SetupExt\\Pen", "", "Quorvex.EXE /@SetupExt\\Pen"},
    };
    for (const Case& c : cases) {
        // Data with a comma is quoted in a line.
        std::string data = c.data;
        // The icon-index row holds a comma, so it is quoted to stay one field; the next check
        // confirms that Parse removed the quotes.
        if (data.find(',') != std::string::npos)
            data = "\"" + data + "\"";
        RegistryEntry entry = RegistryEntry::Parse("_HLMWINCUR_,REG_SZ,Uninstall\\Pen,V,1:" + data);
        EXPECT_EQ(entry.data.str(), c.data);
        // When the row gives null the folder is never linked, so both "no directory" and
        // "directory with an empty path" are covered.
        DirectoryEntry folder;
        folder.number = 1;
        if (c.folder != nullptr) {
            folder.path = c.folder;
            entry.directory = &folder;
        }
        EXPECT_EQ(entry.EffectiveData().str(), c.effective) << c.data;
        // The stored string is the command line with its terminating zero.
        EXPECT_EQ(entry.ValueBytes(), std::string(c.effective) + '\0') << c.data;
    }
}

// One line and the exact bytes ValueBytes must return for it.
struct BytesCase {
    const char* line;
    std::string bytes;
};

class RegistryBytesTable : public testing::TestWithParam<BytesCase> {};

TEST_P(RegistryBytesTable, StoresTheKindsBytes)
{
    EXPECT_EQ(RegistryEntry::Parse(GetParam().line).ValueBytes(), GetParam().bytes) << GetParam().line;
}

// REG_SZ gives the text plus a zero byte, or just a zero byte when there is no data. Numbers are
// little-endian and read from their leading digits: 305419896 is 0x12345678, giving 78 56 34 12;
// "12abc" gives 12, "x" gives 0 and -1 gives four FF bytes. _WORD_ keeps the low two bytes (65537
// = 0x10001 gives 01 00, 258 = 0x0102 gives 02 01), and _BYTE_ keeps the low byte (300 = 0x12C
// gives 2C). REG_BINARY stores nothing from this data.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryBytesTable,
    testing::Values(BytesCase{"_HCU_,REG_SZ,K,V,0:abc", std::string("abc\0", 4)},
                    BytesCase{"_HCU_,REG_SZ,K,V", std::string("\0", 1)},
                    BytesCase{"_HCU_,REG_DWORD,K,V,0:305419896", std::string("\x78\x56\x34\x12", 4)},
                    BytesCase{"_HCU_,_DWORD_,K,V,0:-1", std::string("\xFF\xFF\xFF\xFF", 4)},
                    BytesCase{"_HCU_,REG_DWORD,K,V,0:12abc", std::string("\x0C\0\0\0", 4)},
                    BytesCase{"_HCU_,REG_DWORD,K,V,0:x", std::string("\0\0\0\0", 4)},
                    BytesCase{"_HCU_,_WORD_,K,V,0:65537", std::string("\x01\x00", 2)},
                    BytesCase{"_HCU_,_WORD_,K,V,0:258", std::string("\x02\x01", 2)},
                    BytesCase{"_HCU_,_BYTE_,K,V,0:300", std::string("\x2C", 1)},
                    BytesCase{"_HCU_,_BYTE_,K,V,0:-1", std::string("\xFF", 1)},
                    BytesCase{"_HCU_,REG_BINARY,K,V,0:1234", std::string()}));

// A path made only of backslashes and blanks, including the empty path, names no key.
TEST(RegistryLine, KeyPathsThatNameNoKey)
{
    RegistryEntry entry;
    for (const char* path : {"", "\\", "\\\\", " \\ "}) {
        entry.keyPath = path;
        EXPECT_FALSE(entry.HasKeyPath()) << path;
    }
    entry.keyPath = "Software\\Q";
    EXPECT_TRUE(entry.HasKeyPath());
}

// NamesDefaultValue matches the value name NULL in any case, but not a longer word. IsWholeKey
// holds only when the line has no value-name field, so even "NULL" makes the line a value entry.
TEST(RegistryLine, DefaultValueAndWholeKey)
{
    EXPECT_TRUE(RegistryEntry::Parse("_HCU_,REG_SZ,K,null,0:x").NamesDefaultValue());
    EXPECT_FALSE(RegistryEntry::Parse("_HCU_,REG_SZ,K,NULLS,0:x").NamesDefaultValue());
    EXPECT_TRUE(RegistryEntry::Parse("_HCU_,REG_SZ,K").IsWholeKey());
    EXPECT_FALSE(RegistryEntry::Parse("_HCU_,REG_SZ,K,NULL").IsWholeKey());
}

// The run's facts replace their words wherever they stand, every time;
// other text and unknown words stay.
TEST(RegistryRunWords, ReplaceEveryOccurrence)
{
    RegistryRunWords words;
    words.installDate = Text("20261214");
    words.estimatedSize = Text("42");
    EXPECT_EQ(ReplaceRunWords(Text("%INSTALLDATE%"), words).str(), "20261214");
    EXPECT_EQ(ReplaceRunWords(Text("%ESTIMATEDSIZE%"), words).str(), "42");
    EXPECT_EQ(ReplaceRunWords(Text("on %INSTALLDATE%, %INSTALLDATE% again"), words).str(),
              "on 20261214, 20261214 again");
    // An unknown %WORD% and a lone percent sign are left as they stand, and empty text stays
    // empty.
    EXPECT_EQ(ReplaceRunWords(Text("%OTHER% 50%"), words).str(), "%OTHER% 50%");
    EXPECT_EQ(ReplaceRunWords(Text(), words).str(), "");
}

}  // namespace
