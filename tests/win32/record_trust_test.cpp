// The removal runs with administrator rights and does what the uninstall
// record says. The record lies in the installation folder, which other
// users may write (C:\Tablet here, outside the protected program folders):
// a record changed after the installation is refused as a whole, and the
// index of records is read from the machine's class key only. The real
// Quorvex.exe under Wine installs a small medium and removes it again.
#include <gtest/gtest.h>

#include <objbase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/registry.h"
#include "ops/folder_macros.h"
#include "win32/support/medium.h"
#include "win32/support/platform_hash.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

const char kProduct[] = "Record Trust";
const char kRemoval[] = "/@SetupExt\\Record Trust";
// The uninstall index of the product in the machine's class key, named
// without HKEY_CLASSES_ROOT.
const char kMachineKey[] = "Software\\Classes\\SetupExt\\Record Trust";
const char kUserKey[] = "Software\\Classes\\SetupExt\\Record Trust";
const char kTarget[] = "C:\\Tablet";
const char kVictimName[] = "QvRecordVictim.dat";
const char kRefusal[] =
    "The uninstall information of Record Trust has been changed since the software was installed. Nothing has "
    "been removed: the software stays installed.";

std::string ProductScript(const std::string& product, const std::string& appType)
{
    return "[App]\n"
           "AppName=\"" + product + "\"\n"
           "DefDir=C:\\Program Files\\" + product + "\n"
           "DefPMGroup=\"" + product + "\",0\n"
           "ProduceName=" + product + "\n"
           "AppType=" + appType + "\n"
           "[Disks]\n1=Disk 1\n"
           "[SrcDirs]\n1=.\n"
           "[DstDirs]\n1=.\n"
           "[SetupApps]\n"
           "Main=1,MainItem,MainFiles\n"
           "[MainItem]\nDefInstall=Y\n"
           "[MainFiles]\nMain,1-1:main.dat,1:main.dat,N,Y,0\n";
}

std::string MachineValue(const std::string& subKey)
{
    Text value;
    std::string path = std::string(kMachineKey) + (subKey.empty() ? "" : "\\" + subKey);
    if (!ReadDefaultValue(HKEY_LOCAL_MACHINE, Text(path), value, 255))
        return "<none>";
    return value.str();
}

// The record's text with `added` inserted as a line after the first line
// that contains `after`; unchanged when there is none.
std::string WithLineAfter(const std::string& record, const std::string& after, const std::string& added)
{
    size_t at = record.find(after);
    if (at == std::string::npos)
        return record;
    size_t end = record.find("\r\n", at);
    if (end == std::string::npos)
        return record;
    return record.substr(0, end + 2) + added + "\r\n" + record.substr(end + 2);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// What an attacker who may write C:\Tablet does to the record; returns
// the record's new bytes.
struct Tamper {
    const char* name;
    // The record's bytes in, the changed bytes out.
    std::function<std::string(const std::string&)> change;
};

void PrintTo(const Tamper& tamper, std::ostream* out)
{
    *out << tamper.name;
}

// Both lead a file line into the system folder ("##", a destination table
// entry the attacker adds).
const Tamper kTampers[] = {
    // A new file line.
    {"FileLineAdded",
     [](const std::string& record) {
         std::string changed = WithLineAfter(record, "[DstDirs", "7=##");
         return WithLineAfter(changed, ":main.dat,", std::string("Victim,1-1:") + kVictimName + ",7:" + kVictimName +
                                                         ",N,Y,0");
     }},
    // The product's own file line, pointed at the system file.
    {"FileLineChanged",
     [](const std::string& record) {
         std::string changed = WithLineAfter(record, "[DstDirs", "7=##");
         return Replaced(changed, ",1:main.dat,", std::string(",7:") + kVictimName + ",");
     }},
};

class TrustedRecords : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        Clean();
        char system[MAX_PATH] = {};
        GetSystemDirectoryA(system, sizeof system);
        victim_ = std::string(system) + "\\" + kVictimName;
        // A file of its own: the system folder's files are shared with
        // other prefixes and must not be written.
        ASSERT_FALSE(test::FileExistsAt(victim_)) << victim_;
        test::WriteFileBytes(victim_, "a system file");
        medium_ = std::make_unique<test::Medium>(ProductScript(kProduct, "Application"));
        medium_->AddFile("main.dat", "main");
        log_ = logFolder_ / "removal.log";
    }
    void TearDown() override
    {
        Clean();
        DeleteFileA(victim_.c_str());
        CoUninitialize();
    }

    static void Clean()
    {
        for (const char* product : {kProduct, "Record Trust Driver"}) {
            DeleteRegistryTree(HKEY_LOCAL_MACHINE, Text(std::string("Software\\Classes\\SetupExt\\") + product));
            test::RemoveTree(SpecialFolderPath(kFolderPrograms).str() + "\\" + product);
        }
        DeleteRegistryTree(HKEY_CURRENT_USER, Text(kUserKey));
        test::RemoveTree(kTarget);
    }

    void Install() const { ASSERT_EQ(medium_->Run(std::string("/S /NODRV /DEFDIR:") + kTarget), 0); }
    // Installed with the dialogs, so that the record asks for them at
    // removal too.
    void InstallInteractively() const
    {
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium_->Run(std::string("/NODRV /DEFDIR:") + kTarget), 0);
        ASSERT_EQ(answerer.ComponentDialogsAccepted(), 1);
    }

    std::string Record() const { return MachineValue("INFNAME"); }

    // Changes the record as `tamper` says; the changed bytes.
    std::string ChangeRecord(const Tamper& tamper) const
    {
        const std::string before = test::ReadFileBytes(Record());
        const std::string after = tamper.change(before);
        EXPECT_NE(after, before) << "the record does not hold what the change looks for:\n" << before;
        test::WriteFileBytes(Record(), after);
        return after;
    }

    int RemoveSilently() const { return medium_->Run("/S /LOG:" + log_ + " " + kRemoval); }

    // The product is as the installation left it, and the record as it was
    // changed; the system file is untouched.
    void ExpectStillInstalled(const std::string& record, const std::string& recordBytes) const
    {
        EXPECT_EQ(test::ReadFileBytes(victim_), "a system file");
        EXPECT_EQ(test::ReadFileBytes(std::string(kTarget) + "\\main.dat"), "main");
        EXPECT_EQ(MachineValue(""), kTarget);
        EXPECT_EQ(Record(), record);
        EXPECT_EQ(test::ReadFileBytes(record), recordBytes);
    }

    void ExpectRemoved() const
    {
        EXPECT_FALSE(test::FileExistsAt(std::string(kTarget) + "\\main.dat"));
        EXPECT_FALSE(test::RegistryKeyExists(HKEY_LOCAL_MACHINE, kMachineKey));
        EXPECT_TRUE(test::NamesIn(kTarget, "ST~*").empty());
    }

    std::string victim_;
    std::unique_ptr<test::Medium> medium_;
    test::ScratchFolder logFolder_{"recordlog"};
    std::string log_;
};

// The slot keeps the digest of the record's bytes, as the platform's own
// hash gives it; installing again over the identical record keeps the
// slot, the file and the digest, and the removal goes through.
TEST_F(TrustedRecords, SlotKeepsTheRecordsDigest)
{
    Install();
    const std::string record = Record();
    ASSERT_TRUE(test::FileExistsAt(record)) << record;
    DWORD type = 0;
    std::string digest;
    ASSERT_TRUE(test::ReadRegistryValue(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\INFNAME", "RecordDigest",
                                        type, digest));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::string(digest.c_str()), test::PlatformSha256(test::ReadFileBytes(record)));

    Install();
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(MachineValue("INFNAME01"), "<none>");
    std::string again;
    ASSERT_TRUE(test::ReadRegistryValue(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\INFNAME", "RecordDigest",
                                        type, again));
    EXPECT_EQ(again, digest);

    EXPECT_EQ(RemoveSilently(), 0);
    ExpectRemoved();
}

class ChangedRecord : public TrustedRecords, public testing::WithParamInterface<Tamper> {};

TEST_P(ChangedRecord, SilentRemovalRefusesAndRemovesNothing)
{
    Install();
    const std::string record = Record();
    const std::string changed = ChangeRecord(GetParam());

    EXPECT_EQ(RemoveSilently(), 1603);

    ExpectStillInstalled(record, changed);
    const std::string log = test::ReadFileBytes(log_);
    EXPECT_NE(log.find(record), std::string::npos) << log;
    EXPECT_NE(log.find("digest does not match"), std::string::npos) << log;
    EXPECT_NE(log.find("exit code 1603"), std::string::npos) << log;
}

TEST_P(ChangedRecord, InteractiveRemovalSaysSoAndRemovesNothing)
{
    InstallInteractively();
    const std::string record = Record();
    const std::string changed = ChangeRecord(GetParam());

    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(medium_->Run(kRemoval), 1603);

    ExpectStillInstalled(record, changed);
    // The refusal alone: no confirmation of the removal, no outcome.
    EXPECT_EQ(answerer.ComponentDialogsAccepted(), 0);
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{kRefusal});
    EXPECT_EQ(answerer.Captions(), std::vector<std::string>{"Uninstall"});
}

INSTANTIATE_TEST_SUITE_P(Attacks, ChangedRecord, testing::ValuesIn(kTampers),
                         [](const testing::TestParamInfo<Tamper>& info) { return std::string(info.param.name); });

// A record that another program holds open for writing cannot be checked
// while its slot keeps a digest: refused as well.
TEST_F(TrustedRecords, RecordThatCannotBeReadIsRefused)
{
    Install();
    const std::string record = Record();
    const std::string bytes = test::ReadFileBytes(record);
    {
        UniqueHandle writer(CreateFileA(record.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(writer.IsValid());
        EXPECT_EQ(RemoveSilently(), 1603);
    }
    ExpectStillInstalled(record, bytes);
}

// A record from before digests were kept (its slot has no digest value)
// is read as it stands: the product is removed as before.
TEST_F(TrustedRecords, RecordWithoutDigestIsRemovedAsBefore)
{
    Install();
    {
        RegistryKey slot = OpenRegistryKey(HKEY_LOCAL_MACHINE, Text(std::string(kMachineKey) + "\\INFNAME"), false);
        ASSERT_TRUE(slot.IsOpen());
        ASSERT_EQ(RegDeleteValueA(slot.Get(), "RecordDigest"), ERROR_SUCCESS);
    }

    EXPECT_EQ(RemoveSilently(), 0);

    ExpectRemoved();
    EXPECT_EQ(test::ReadFileBytes(victim_), "a system file");
}

// A key of the user's own classes, which on Windows 2000 and later shadows
// the machine's in HKEY_CLASSES_ROOT, names a planted record: the removal
// reads the machine's key only. (Wine shows only the machine's classes in
// HKEY_CLASSES_ROOT, so here the case shows that the user's key is not
// read by name either.)
TEST_F(TrustedRecords, UsersOwnClassKeyIsNotRead)
{
    Install();
    test::ScratchFolder planted("planted");
    const std::string plantedRecord = planted / "ST~PLANT.TMP";
    test::WriteFileBytes(plantedRecord, kTampers[0].change(test::ReadFileBytes(Record())));
    // Removed with the test, as far as it did not exist before.
    test::ScopedRegistryKey userClasses(HKEY_CURRENT_USER, kUserKey);
    {
        RegistryKey user = OpenRegistryKey(HKEY_CURRENT_USER, Text(kUserKey), true);
        ASSERT_TRUE(user.IsOpen());
        ASSERT_TRUE(WriteDefaultValue(user.Get(), Text(), Text(kTarget)));
        ASSERT_TRUE(WriteDefaultValue(user.Get(), Text("INFNAME"), Text(plantedRecord)));
        ASSERT_TRUE(WriteDefaultValue(user.Get(), Text("INFNAME\\PATH"), Text(kTarget)));
        ASSERT_TRUE(WriteDefaultValue(user.Get(), Text("INFNAME\\GroupName"), Text(kProduct)));
        ASSERT_TRUE(WriteDefaultValue(user.Get(), Text("INFNAME\\App1"), Text(MachineValue("INFNAME\\App1"))));
    }

    EXPECT_EQ(RemoveSilently(), 0);

    EXPECT_EQ(test::ReadFileBytes(victim_), "a system file");
    ExpectRemoved();
}

// A driver product removes the earlier installations first; one whose
// record was changed is left as it is (key, record, files), and the
// driver is installed all the same.
TEST_F(TrustedRecords, DriverInstallationLeavesAChangedEarlierInstallation)
{
    Install();
    const std::string record = Record();
    const std::string changed = ChangeRecord(kTampers[0]);
    test::ScratchFolder driverFolder("recorddriver");
    test::Medium driver(ProductScript("Record Trust Driver", "Tablet Driver"));
    driver.AddFile("main.dat", "driver");

    EXPECT_EQ(driver.Run("/S /NODRV /LOG:" + log_ + " /DEFDIR:" + driverFolder.Path()), 0);

    ExpectStillInstalled(record, changed);
    EXPECT_EQ(test::ReadFileBytes(driverFolder / "main.dat"), "driver");
    const std::string log = test::ReadFileBytes(log_);
    EXPECT_NE(log.find("SetupExt\\Record Trust: not removed"), std::string::npos) << log;
}

}  // namespace
