// What a program sees depends on its width: a 32-bit program on 64-bit
// Windows runs under WoW64 (its own program folder, registry view and
// redirected system folder), a 64-bit program and any program on 32-bit
// Windows do not. Each test checks what is right for the width it runs in.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "base/files.h"
#include "core/startup.h"
#include "ops/folder_macros.h"

using namespace quorvex;

namespace {

constexpr bool kSixtyFourBit = sizeof(void*) == 8;

bool RunsUnderWow64()
{
    using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64 = reinterpret_cast<IsWow64>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

bool FileIsThere(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs the step on a thread of its own: redirection is a per-thread state,
// and the other tests of this process keep the platform's default.
template <typename Step>
void OnThreadWithoutRedirection(Step step)
{
    std::thread worker([&step] {
        SwitchRedirectionOff();
        step();
    });
    worker.join();
}

TEST(ProgramWidth, NativeArchitectureFitsTheWidth)
{
    const WORD architecture = FindNativeArchitecture();
    if (kSixtyFourBit) {
        EXPECT_FALSE(RunsUnderWow64());
        EXPECT_EQ(architecture, PROCESSOR_ARCHITECTURE_AMD64);
    } else if (RunsUnderWow64()) {
        EXPECT_EQ(architecture, PROCESSOR_ARCHITECTURE_AMD64);
    } else {
        EXPECT_EQ(architecture, PROCESSOR_ARCHITECTURE_INTEL);
    }
}

TEST(ProgramWidth, ProgramFilesFollowsTheRegistryView)
{
    Text expanded;
    ASSERT_TRUE(ExpandFolderName(Text("%Program Files%"), expanded));
    // The value is read through the program's own registry view.
    const std::string expected = RunsUnderWow64() ? "C:\\Program Files (x86)" : "C:\\Program Files";
    EXPECT_EQ(expanded.str(), expected);
}

TEST(ProgramWidth, SystemFolderWritesReachTheRealSystemFolder)
{
    char system[MAX_PATH] = {};
    ASSERT_NE(GetSystemDirectoryA(system, MAX_PATH), 0u);
    const std::string file = std::string(system) + "\\quorvex-width-probe.tmp";
    bool written = false;
    OnThreadWithoutRedirection([&] {
        HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        written = handle != INVALID_HANDLE_VALUE;
        if (written)
            CloseHandle(handle);
    });
    ASSERT_TRUE(written);
    // With redirection on (this thread), a WoW64 program's "system32" is the
    // 32-bit system folder: the file written to the real one is not there.
    EXPECT_EQ(FileIsThere(file), !RunsUnderWow64());
    bool seenWithoutRedirection = false;
    OnThreadWithoutRedirection([&] {
        seenWithoutRedirection = FileIsThere(file);
        DeleteFileA(file.c_str());
    });
    EXPECT_TRUE(seenWithoutRedirection);
}

}  // namespace
