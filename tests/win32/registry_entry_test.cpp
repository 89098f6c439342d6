// Registry entries written and deleted in Wine's real registry, under a test
// key of the current user that is removed afterwards.
#include <gtest/gtest.h>

#include <string>

#include "ops/change_journal.h"
#include "ops/registry_entry.h"
#include "win32/support/registry_scope.h"

using namespace quorvex;

namespace {

// The operations alone, outside a run: a closed journal notes nothing.
ChangeJournal noJournal;

class RegistryEntryTest : public testing::Test {
protected:
    // Relative to HKEY_CURRENT_USER\Software, so that the "_HCUSW_" shortcut
    // reaches the same keys.
    const std::string base_ = "QuorvexTest" + std::to_string(GetCurrentProcessId());
    // Members are initialised in declaration order, so full_ must stay after base_ and key_ after
    // full_; moving one of them up would build a string from one that is not yet constructed.
    const std::string full_ = "Software\\" + base_;
    test::ScopedRegistryKey key_{HKEY_CURRENT_USER, full_};

    // A failed ASSERT in SetUp stops the test before its body runs, so no test body ever writes
    // outside a key that was not made.
    void SetUp() override { ASSERT_TRUE(key_.Created()) << full_; }

    // The lines in these tests give the root name, the kind, the key path and the value name, then
    // a number and the data joined by a colon, all separated by commas; shorter lines leave the
    // later fields out.
    RegistryEntry Entry(const std::string& line) { return RegistryEntry::Parse(line); }

    // The value's type and bytes under HKEY_CURRENT_USER\Software\<base>\<sub>.
    bool Read(const std::string& sub, const char* name, DWORD& type, std::string& bytes)
    {
        // The tests pass nullptr as the name to read the key's default value.
        return test::ReadRegistryValue(HKEY_CURRENT_USER, full_ + "\\" + sub, name, type, bytes);
    }
    // Made under the fixture's key, which removes everything at the end.
    void MakeKey(const std::string& sub)
    {
        HKEY key = nullptr;
        // RegCreateKeyA makes every missing key along the path, so "Tree\\A\\A1\\A11" also brings
        // Tree, A and A1 into being.
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (full_ + "\\" + sub).c_str(), &key), ERROR_SUCCESS) << sub;
        // Each key gets a string value named "v" holding its own sub-path, zero included (size +
        // 1), so the deletion test has to remove keys that are not empty.
        RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(sub.c_str()),
                       static_cast<DWORD>(sub.size() + 1));
        RegCloseKey(key);
    }
    bool Exists(const std::string& sub) { return test::RegistryKeyExists(HKEY_CURRENT_USER, full_ + "\\" + sub); }
};

// The kind is used both in the entry's line and, behind a "V", as the value's name; type and bytes
// are what the registry must hold afterwards.
struct KindCase {
    const char* kind;
    const char* data;
    DWORD type;
    std::string bytes;
};

TEST_F(RegistryEntryTest, EveryKindStoresItsBytes)
{
    // Worked numbers: 305419896 is 0x12345678, stored low byte first as 78 56 34 12. "-2" becomes
    // FE FF FF FF. 65537 is 0x10001, whose low 16 bits 0x0001 are stored as 01 00 under
    // REG_BINARY. 300 is 0x12C, whose low byte is 2C. A REG_SZ keeps its ending zero: 10
    // characters give 11 bytes.
    const KindCase cases[] = {
        {"REG_SZ", "Pen Tablet", REG_SZ, std::string("Pen Tablet\0", 11)},
        {"REG_DWORD", "305419896", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
        {"_DWORD_", "-2", REG_DWORD, std::string("\xFE\xFF\xFF\xFF", 4)},
        {"_WORD_", "65537", REG_BINARY, std::string("\x01\x00", 2)},
        {"_BYTE_", "300", REG_BINARY, std::string("\x2C", 1)},
    };
    for (const KindCase& c : cases) {
        // "_HCU_" takes the whole path from HKEY_CURRENT_USER, so full_ with its "Software\\" is
        // used here, and every kind lands in the one key "Kinds".
        std::string line = "_HCU_," + std::string(c.kind) + "," + full_ + "\\Kinds,V" + c.kind + ",0:" + c.data;
        EXPECT_EQ(Entry(line).Write(noJournal), RegistryOutcome::kDone) << line;
        DWORD type = 0;
        std::string bytes;
        // ASSERT rather than EXPECT: with no value there is nothing to compare, and the remaining
        // kinds are skipped.
        ASSERT_TRUE(Read("Kinds", (std::string("V") + c.kind).c_str(), type, bytes)) << line;
        EXPECT_EQ(type, c.type) << line;
        EXPECT_EQ(bytes, c.bytes) << line;
    }
}

// The binary kind makes or opens its key like every kind, then stores
// nothing; at removal its value is deleted, the key stays.
TEST_F(RegistryEntryTest, BinaryKindMakesItsKeyStoresNothingAndIsDeleted)
{
    RegistryEntry entry = Entry("_HCUSW_,REG_BINARY," + base_ + "\\Bin\\Deeper,Blob,0:1234");
    EXPECT_EQ(entry.Write(noJournal), RegistryOutcome::kDone);
    ASSERT_TRUE(Exists("Bin\\Deeper"));
    // The value-less Deeper key is the only thing made below Bin.
    EXPECT_TRUE(test::RegistryTreeValues(HKEY_CURRENT_USER, full_ + "\\Bin").empty());
    // Nothing to write: no key either.
    EXPECT_EQ(Entry("_HCUSW_,REG_BINARY," + base_ + "\\NoData,Blob,0:").Write(noJournal), RegistryOutcome::kNothingToDo);
    // An empty data field makes Write return before it opens or creates the key.
    EXPECT_FALSE(Exists("NoData"));

    entry = Entry("_HCUSW_,REG_BINARY," + base_ + "\\Bin,Blob,0:1234");

    test::ScopedRegistryKey bin(HKEY_CURRENT_USER, full_ + "\\Bin");
    // Blob is set as a number, not as what the entry describes; Delete removes it by name all the
    // same.
    bin.SetNumber("Blob", 7);
    bin.SetNumber("Other", 8);
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kDone);
    DWORD type = 0;
    std::string bytes;
    EXPECT_FALSE(Read("Bin", "Blob", type, bytes));
    EXPECT_TRUE(Read("Bin", "Other", type, bytes));
}

TEST_F(RegistryEntryTest, DefaultValueWithLinkedFolderAndItsRemoval)
{
    // "NULL" as the value name stands for the key's default value, which the test reads with a
    // nullptr name.
    RegistryEntry entry = Entry("_HCUSW_,REG_SZ," + base_ + "\\App Paths\\Tool.exe,NULL,1:Tool.exe");
    DirectoryEntry folder;
    folder.number = 1;
    folder.path = "C:\\Program Files\\Tool";
    // The number 1 in "1:Tool.exe" matches folder.number. Write joins the folder path, a backslash
    // and the data: 30 characters plus the zero make the 31 bytes checked below. The entry holds
    // the address of the local folder, which stays alive until the test ends.
    entry.directory = &folder;
    EXPECT_EQ(entry.Write(noJournal), RegistryOutcome::kDone);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Read("App Paths\\Tool.exe", nullptr, type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, std::string("C:\\Program Files\\Tool\\Tool.exe\0", 31));
    // The record line keeps the unexpanded "1:Tool.exe", not the joined path.
    EXPECT_EQ(entry.RecordLine().str(), "_HCUSW_,REG_SZ," + base_ + "\\App Paths\\Tool.exe,NULL,1:Tool.exe");

    // Removal takes the value and keeps the key, also when it is now empty.
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kDone);
    EXPECT_FALSE(Read("App Paths\\Tool.exe", nullptr, type, bytes));
    EXPECT_TRUE(Exists("App Paths\\Tool.exe"));
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kNothingToDo);
}

TEST_F(RegistryEntryTest, NamedValueRemovalLeavesSiblings)
{
    RegistryEntry mode = Entry("_HCU_,REG_SZ," + full_ + "\\Opts,Mode,0:fast");
    RegistryEntry speed = Entry("_HCU_,REG_DWORD," + full_ + "\\Opts,Speed,0:9");
    EXPECT_EQ(mode.Write(noJournal), RegistryOutcome::kDone);
    EXPECT_EQ(speed.Write(noJournal), RegistryOutcome::kDone);
    EXPECT_EQ(mode.Delete(), RegistryOutcome::kDone);
    DWORD type = 0;
    std::string bytes;
    EXPECT_FALSE(Read("Opts", "Mode", type, bytes));
    EXPECT_TRUE(Read("Opts", "Speed", type, bytes));
    // Removing a value of a key that is gone does nothing.
    EXPECT_EQ(Entry("_HCU_,REG_SZ," + full_ + "\\Gone,Mode").Delete(), RegistryOutcome::kNothingToDo);
    // Delete does not create the key it looks in.
    EXPECT_FALSE(Exists("Gone"));
}

TEST_F(RegistryEntryTest, EntriesThatInstallNothing)
{
    const std::string lines[] = {
        "_HCU_,REG_SZ," + full_ + "\\Nothing,Mode,Fast",  // no colon: number 0, empty data
        "_HCU_,REG_SZ," + full_ + "\\Nothing",            // whole-key entry
        "_HCU_,REG_SZ," + full_ + "\\Nothing,,0:data",    // no value name
        "_HCU_,REG_SZ,,Mode,0:data",                      // no key path
        "_HCU_,REG_SZ,\\,Mode,0:data",                    // a path that names no key
    };
    for (const std::string& line : lines) {
        EXPECT_EQ(Entry(line).Write(noJournal), RegistryOutcome::kNothingToDo) << line;
    }
    // None of the three lines naming Nothing made that key.
    EXPECT_FALSE(Exists("Nothing"));
    DWORD type = 0;
    std::string bytes;
    // The empty-path lines would have written "Mode" straight under HKEY_CURRENT_USER; it must not
    // be there.
    EXPECT_FALSE(test::ReadRegistryValue(HKEY_CURRENT_USER, "", "Mode", type, bytes));
}

TEST_F(RegistryEntryTest, WholeKeyDeletionDepthFirst)
{
    for (const char* sub : {"Tree\\A\\A1\\A11", "Tree\\A\\A2", "Tree\\B", "Tree\\C\\C1", "Keep"})
        MakeKey(sub);
    ASSERT_TRUE(Exists("Tree\\A\\A1\\A11"));
    RegistryEntry entry = Entry("_HCUSW_,REG_SZ," + base_ + "\\Tree");
    // A line without a value name is a whole-key entry, which installs nothing.
    EXPECT_EQ(entry.Write(noJournal), RegistryOutcome::kNothingToDo);
    // Deleting it takes the whole tree, values included, while its sibling Keep stays.
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kDone);
    EXPECT_FALSE(Exists("Tree"));
    EXPECT_TRUE(Exists("Keep"));
    // Unlike a missing value (kNothingToDo above), a whole key that is already gone gives kFailed.
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kFailed);  // already gone
}

TEST_F(RegistryEntryTest, EmptyKeyPathsNeverDeleteTheRoot)
{
    // An empty path, a lone backslash, and spaces around two backslashes all reduce to no key at
    // all.
    for (const char* line : {"_HCUSW_,REG_SZ,", "_HCUSW_,REG_SZ,\\", "_HCUSW_,REG_SZ, \\\\ "}) {
        EXPECT_EQ(Entry(line).Delete(), RegistryOutcome::kNothingToDo) << line;
    }
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CURRENT_USER, full_));
    // Software\\Wine is a sibling under Software, so it serves as the witness that "_HCUSW_" with
    // an empty path did not take Software itself.
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Wine"));
}

TEST_F(RegistryEntryTest, ShortcutWithMissingBaseKeyIsSkipped)
{
    // The test relies on HKEY_LOCAL_MACHINE\\ENUM being absent, so it is skipped where that key
    // exists.
    if (test::RegistryKeyExists(HKEY_LOCAL_MACHINE, "ENUM"))
        GTEST_SKIP() << "this system has the key";
    RegistryEntry entry = Entry("_ENUM_,REG_SZ,QuorvexPen,Name,0:pen");
    EXPECT_EQ(entry.Write(noJournal), RegistryOutcome::kFailed);
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kFailed);
    // Whole-key deletion under the missing base fails as well.
    EXPECT_EQ(Entry("_ENUM_,REG_SZ,QuorvexPen").Delete(), RegistryOutcome::kFailed);
    // The base key is opened, never created.
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_LOCAL_MACHINE, "ENUM"));
}

TEST_F(RegistryEntryTest, ShortcutsReachTheirBaseKeys)
{
    // "_HCUWINCUR_" is HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion.
    std::string sub = "QuorvexTest" + std::to_string(GetCurrentProcessId());
    // The test's own key is made first under the shortcut's base, so that the Deep key the entry
    // writes below it goes away with cleanup.
    test::ScopedRegistryKey cleanup(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\" + sub);
    ASSERT_TRUE(cleanup.Created());
    RegistryEntry entry = Entry("_HCUWINCUR_,REG_SZ," + sub + "\\Deep,Name,0:value");
    EXPECT_EQ(entry.Write(noJournal), RegistryOutcome::kDone);
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(test::ReadRegistryValue(HKEY_CURRENT_USER,
                                        "Software\\Microsoft\\Windows\\CurrentVersion\\" + sub + "\\Deep", "Name",
                                        type, bytes));
    EXPECT_EQ(bytes, std::string("value\0", 6));
}

TEST_F(RegistryEntryTest, UnknownRootNameUsesTheClassesRoot)
{
    std::string ext = ".quorvextest" + std::to_string(GetCurrentProcessId());
    test::ScopedRegistryKey cleanup(HKEY_CLASSES_ROOT, ext);
    ASSERT_TRUE(cleanup.Created());
    // The unrecognised root name is parsed as the classes root.
    RegistryEntry entry = Entry("HKEY_NOWHERE,REG_SZ," + ext + ",NULL,0:QuorvexFile");
    EXPECT_EQ(entry.root, RegistryRoot::kClassesRoot);
    EXPECT_EQ(entry.Write(noJournal), RegistryOutcome::kDone);
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(test::ReadRegistryValue(HKEY_CLASSES_ROOT, ext, nullptr, type, bytes));
    EXPECT_EQ(bytes, std::string("QuorvexFile\0", 12));
    EXPECT_EQ(entry.Delete(), RegistryOutcome::kDone);
    EXPECT_FALSE(test::ReadRegistryValue(HKEY_CLASSES_ROOT, ext, nullptr, type, bytes));
}

}  // namespace
