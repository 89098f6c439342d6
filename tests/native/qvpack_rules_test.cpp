// qvpack's decisions as data: which product file makes each file the
// scripts name and whether it is compressed, the names Joliet cannot hold,
// the command line, the autorun menu's files and autorun.inf.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checker/medium_files.h"
#include "packer/autorun_inf.h"
#include "packer/joliet_names.h"
#include "packer/launcher_files.h"
#include "packer/medium_plan.h"
#include "packer/pack_options.h"

namespace {

namespace fs = std::filesystem;

// A product files folder of the test's own.
class ProductFiles {
public:
    // Makes a folder named after the running test under the test temporary directory, so tests
    // that run one after another never share product files.
    explicit ProductFiles(const std::vector<std::string>& files)
        : folder_(fs::path(testing::TempDir()) /
                  (std::string("qvpack_") + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Clears whatever an earlier run of the same test left behind before the files are
        // written.
        fs::remove_all(folder_);
        for (const std::string& file : files) {
            // Creates the parent folders first, so that nested names such as "Drivers/KvTab.sys"
            // can be written.
            fs::create_directories((folder_ / file).parent_path());
            // Each file holds its own relative path as its content, so every file is non-empty and
            // differs from the others.
            std::ofstream(folder_ / file, std::ios::binary) << file;
        }
    }
    // Removes the whole folder, so a ProductFiles must outlive every use of Folder().
    ~ProductFiles() { fs::remove_all(folder_); }
    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

// A name ending in "_" is matched with a product file that differs only in its last character, and
// that file is planned as compressed. Names are compared without regard to case. A compressed file
// keeps the named spelling as its target, while a plain file takes the product's spelling.
// "Twin.tx_" fits both Twin.txt and Twin.txa, so it is refused as a problem rather than planned.
TEST(QvpackPlan, EachNamedFileComesFromOneProductFile)
{
    ProductFiles files({"Manual.txt", "Readme.txt", "Drivers/KvTab.sys", "Twin.txt", "Twin.txa", "Packed.da_"});
    struct Case {
        const char* named;
        // When both from and problem are null, the name is expected to be covered without any
        // planned file, as the programs list does for "quorvex.EXE".
        const char* from;  // null: nothing planned
        const char* to;
        bool compress;
        const char* problem;  // a text the problem holds; null: none
    } cases[] = {
        {"Manual.tx_", "Manual.txt", "Manual.tx_", true, nullptr},
        {"MANUAL.TX_", "Manual.txt", "MANUAL.TX_", true, nullptr},
        {"readme.TXT", "Readme.txt", "Readme.txt", false, nullptr},
        {"drivers\\kvtab.sys", "Drivers/KvTab.sys", "Drivers/KvTab.sys", false, nullptr},
        {"Drivers\\KvTab.sy_", "Drivers/KvTab.sys", "Drivers/KvTab.sy_", true, nullptr},
        // Compressed by the vendor already: taken as it is.
        {"Packed.da_", "Packed.da_", "Packed.da_", false, nullptr},
        {"Twin.tx_", nullptr, nullptr, false, "\"Twin.txa\""},
        {"Missing.tx_", nullptr, nullptr, false, "but for its last character"},
        {"Missing.txt", nullptr, nullptr, false, "no file of that name"},
        // The programs come from the programs folder, onto the top level only.
        {"quorvex.EXE", nullptr, nullptr, false, nullptr},
        {"Help\\Quorvex.exe", nullptr, nullptr, false, "no file of that name"},
    };
    qvcheck::MediumFolder product(files.Folder());
    for (const Case& c : cases) {
        // Each case plans one name alone, with the two program names as the programs folder's
        // contents.
        qvpack::MediumPlan plan = qvpack::PlanMedium({c.named}, product, {"Quorvex.exe", "setup.exe"});
        // A problem leaves nothing planned, and its message must carry both the expected text and
        // the name as written.
        if (c.problem != nullptr) {
            EXPECT_TRUE(plan.files.empty()) << c.named;
            ASSERT_EQ(plan.problems.size(), 1u) << c.named;
            EXPECT_NE(plan.problems[0].find(c.problem), std::string::npos) << plan.problems[0];
            EXPECT_NE(plan.problems[0].find(c.named), std::string::npos) << plan.problems[0];
            continue;
        }
        EXPECT_TRUE(plan.problems.empty()) << c.named << ": " << (plan.problems.empty() ? "" : plan.problems[0]);
        if (c.from == nullptr) {
            EXPECT_TRUE(plan.files.empty()) << c.named;
            continue;
        }
        ASSERT_EQ(plan.files.size(), 1u) << c.named;
        EXPECT_EQ(plan.files[0].from, c.from) << c.named;
        EXPECT_EQ(plan.files[0].to, c.to) << c.named;
        EXPECT_EQ(plan.files[0].compress, c.compress) << c.named;
    }
}

// Two spellings of one compressed name that differ only in case give one planned file and no
// problem.
TEST(QvpackPlan, ANameGivenTwiceInAnyCaseIsOneFile)
{
    ProductFiles files({"Manual.txt"});
    qvpack::MediumPlan plan = qvpack::PlanMedium({"Manual.tx_", "manual.TX_"}, qvcheck::MediumFolder(files.Folder()), {});
    EXPECT_EQ(plan.files.size(), 1u);
    EXPECT_TRUE(plan.problems.empty());
}

// Joliet's limit is counted in characters of each path component, not in bytes. Sixty-four "é"
// take 128 bytes and still pass, while a 65-character component fails before or after a "/".
TEST(QvpackJoliet, NamesOfMoreThanSixtyFourCharactersAreTold)
{
    const std::string longest(64, 'a'), tooLong(65, 'b');
    std::string accented;
    for (int i = 0; i < 64; ++i)
        accented += "\xC3\xA9";  // "é": two bytes, one character
    struct Case {
        std::string path;
        bool tooLong;
    } cases[] = {
        {longest, false},       {tooLong, true},         {"Help/" + longest, false},
        {tooLong + "/a", true}, {"a/" + tooLong, true},  {accented, false},
        {accented + "x", true}, {"Setup.inf", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = qvpack::NamesTooLongForJoliet({c.path});
        EXPECT_EQ(found.size(), c.tooLong ? 1u : 0u) << c.path;
    }
}

// The base arguments hold the four options that every run needs.
TEST(QvpackOptions, TheCommandLineIsReadOrRefusedWithItsReason)
{
    const std::vector<std::string> base = {"--scripts", "s", "--files", "f", "--programs", "p", "--out", "o"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    struct Case {
        std::vector<std::string> arguments;
        qvpack::ParseOutcome outcome;
        const char* reason;
    } cases[] = {
        {base, qvpack::ParseOutcome::kPack, ""},
        {with({"--sign-key", "k", "--sign-cert", "c", "--timestamp", "http://ts", "--iso", "i", "--label", "L"}),
         qvpack::ParseOutcome::kPack, ""},
        {with({"--help"}), qvpack::ParseOutcome::kHelp, ""},
        {{"--scripts", "s", "--files", "f", "--programs", "p"}, qvpack::ParseOutcome::kUsageError, "--out is required"},
        {with({"--sign-key", "k"}), qvpack::ParseOutcome::kUsageError, "go together"},
        {with({"--timestamp", "http://ts"}), qvpack::ParseOutcome::kUsageError, "--timestamp needs"},
        {with({"--out", "again"}), qvpack::ParseOutcome::kUsageError, "twice"},
        {with({"--iso"}), qvpack::ParseOutcome::kUsageError, "--iso needs a value"},
        {with({"--compress"}), qvpack::ParseOutcome::kUsageError, "unknown argument \"--compress\""},
        {with({"--label", std::string(33, 'L')}), qvpack::ParseOutcome::kUsageError, "32 characters"},
    };
    for (const Case& c : cases) {
        qvpack::PackOptions options;
        std::string error;
        // For the cases that pass, the reason is "", which find locates in any error text, so only
        // the outcome is really checked there.
        EXPECT_EQ(qvpack::ParsePackOptions(c.arguments, options, error), c.outcome) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A full parse fills each field from its value, and Signs() holds once a key and a certificate
    // are both given.
    qvpack::PackOptions options;
    std::string error;
    ASSERT_EQ(qvpack::ParsePackOptions(with({"--sign-key", "k.pem", "--sign-cert", "c.pem", "--iso", "d.iso"}), options,
                                       error),
              qvpack::ParseOutcome::kPack);
    EXPECT_EQ(options.scripts, "s");
    EXPECT_EQ(options.out, "o");
    EXPECT_EQ(options.signKey, "k.pem");
    EXPECT_EQ(options.signCert, "c.pem");
    EXPECT_EQ(options.iso, "d.iso");
    EXPECT_TRUE(options.Signs());
}

// The expected list starts with setup.inf, then holds the files it names in order of first
// mention. Each is spelt as in the product ("pictures\\back.JPG" becomes "Pictures/Back.jpg"),
// loses its quotes and any ",1" after it, and appears once. Names missing from the product, such
// as Driver\\Quorvex.exe, and files never named, such as Unused.bmp, are left out.
TEST(QvpackLauncher, SetupInfAndTheFilesItNamesAreTheMenusFiles)
{
    ProductFiles files({"setup.inf", "Pictures/Back.jpg", "Pictures/Up.gif", "Docs/Read me.txt", "Unused.bmp"});
    // Overwrites the placeholder content that the constructor wrote into setup.inf with a real
    // menu.
    std::ofstream(files.Folder() / "setup.inf", std::ios::binary)
        << "; menu\r\n[ItemsParameter.all]\r\nBKPicture=pictures\\back.JPG\r\n[Item1]\r\nPictureUp = "
           "\"Pictures\\Up.gif\"\r\nTarget=Docs\\Read me.txt,1\r\nExe=Driver\\Quorvex.exe\r\nAgain=Pictures\\Up.gif\r\n";
    std::vector<std::string> found = qvpack::LauncherFiles(qvcheck::MediumFolder(files.Folder()));
    EXPECT_EQ(found, (std::vector<std::string>{"setup.inf", "Pictures/Back.jpg", "Pictures/Up.gif", "Docs/Read me.txt"}));

    // Without a setup.inf, no launcher files are found at all.
    ProductFiles none({"Readme.txt"});
    EXPECT_TRUE(qvpack::LauncherFiles(qvcheck::MediumFolder(none.Folder())).empty());
}

TEST(QvpackAutorun, OpensTheMenuWithTheInstallersIconAndTheLabel)
{
    // The file uses CR LF line ends, and the label is written exactly as given.
    EXPECT_EQ(qvpack::AutorunInf("KORVANE TABLET"),
              "[autorun]\r\nopen=setup.exe\r\nicon=Quorvex.exe\r\nlabel=KORVANE TABLET\r\n");
}

}  // namespace
