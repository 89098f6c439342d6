// The application manifests of the built programs as the platform reads
// them: an activation context made from resource 1 of each program file
// (as the loader makes one when the program starts), asked for its run
// level and the systems it names as supported. Wine has no elevation to
// show; tests/check_manifests.py checks the XML itself.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "win32/support/medium.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

namespace {

// Owns an activation context.
class ActivationContext {
public:
    explicit ActivationContext(HANDLE context) : context_(context) {}
    ~ActivationContext()
    {
        if (context_ != INVALID_HANDLE_VALUE)
            ReleaseActCtx(context_);
    }
    ActivationContext(const ActivationContext&) = delete;
    ActivationContext& operator=(const ActivationContext&) = delete;
    HANDLE Get() const { return context_; }
    explicit operator bool() const { return context_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE context_;
};

HANDLE ContextOfProgram(const std::string& program)
{
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    return CreateActCtxA(&request);
}

// The supportedOS identifiers of Windows Vista, 7, 8, 8.1 and 10, as
// Microsoft's manifest documentation lists them.
const GUID kSupportedSystems[] = {
    {0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}},
    {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
    {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
    {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
    {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},
};
const char* const kSystemNames[] = {"Vista", "7", "8", "8.1", "10"};

struct ProgramCase {
    const char* name;
    DWORD runLevel;
};

TEST(ProgramManifest, ThePlatformReadsTheRunLevelAndTheSupportedSystems)
{
    const ProgramCase cases[] = {{"Quorvex.exe", ACTCTX_RUN_LEVEL_REQUIRE_ADMIN},
                                 {"setup.exe", ACTCTX_RUN_LEVEL_AS_INVOKER}};
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActivationContext context(ContextOfProgram(test::BuildDir() + "\\" + c.name));
        ASSERT_TRUE(context) << "no activation context from manifest 1: error " << GetLastError();

        ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
        SIZE_T written = 0;
        ASSERT_TRUE(QueryActCtxW(0, context.Get(), nullptr, RunlevelInformationInActivationContext, &level,
                                 sizeof level, &written));
        EXPECT_EQ(static_cast<DWORD>(level.RunLevel), c.runLevel);
        EXPECT_EQ(level.UiAccess, 0u);

        // The element layout differs between the platform's versions (later
        // ones add the highest version tested), so the identifiers are
        // looked for in the answer's bytes.
        std::vector<BYTE> answer(4096);
        ASSERT_TRUE(QueryActCtxW(0, context.Get(), nullptr, CompatibilityInformationInActivationContext, answer.data(),
                                 answer.size(), &written));
        answer.resize(written);
        DWORD count = 0;
        std::memcpy(&count, answer.data(), sizeof count);
        EXPECT_EQ(count, std::size(kSupportedSystems));
        for (size_t i = 0; i < std::size(kSupportedSystems); ++i) {
            const BYTE* bytes = reinterpret_cast<const BYTE*>(&kSupportedSystems[i]);
            bool named = false;
            for (size_t at = sizeof count; !named && at + sizeof(GUID) <= answer.size(); ++at)
                named = std::memcmp(answer.data() + at, bytes, sizeof(GUID)) == 0;
            EXPECT_TRUE(named) << "Windows " << kSystemNames[i] << " is not named as supported";
        }
    }
}

// The loader applies the manifest when the installer starts: Wine, set to
// report Windows 10, reports it only to a program that names Windows 10 as
// supported (to any other it reports Windows 8, 6.2, as Windows 8.1 and
// later do), and the installer's log names the version it was given.
TEST(ProgramManifest, TheInstallerIsToldTheWindowsItNamesAsSupported)
{
    test::ScopedRegistryKey version(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Quorvex.exe");
    version.SetString("Version", "win10");
    test::ScratchFolder destination("dest");
    test::Medium medium("[App]\nAppName=\"Manifest Tablet\"\nDefDir=" + (destination / "Target") +
                        "\nDefPMGroup=Manifest Tablet\nDontKeepUninstallInfo=Y\n"
                        "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
                        "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\n"
                        "[ToolFiles]\nTool,1-1:tool.txt,1:tool.txt,N,Y,0\n");
    medium.AddFile("tool.txt", "tool");
    const std::string log = destination / "run.log";

    ASSERT_EQ(medium.Run("/S /NODRV \"/LOG:" + log + "\""), 0);
    const std::string lines = test::ReadFileBytes(log);
    EXPECT_NE(lines.find("  Windows version code 1000, "), std::string::npos) << lines;
}

// The test program carries the installer's other resources but not its
// manifest: only the installer asks for elevation.
TEST(ProgramManifest, TheTestProgramCarriesNoManifest)
{
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)), nullptr);
}

}  // namespace
