#pragma once
// Helpers of the tests that run under Wine: paths of the programs under
// test, scratch folders, starting programs with a bound.

#include <windows.h>

#include <string>
#include <vector>

namespace test {

// The build tree and the source tree in Windows form (backslashes).
std::string BuildDir();
std::string SourceDir();
std::string QuorvexPath();
std::string ProgramPath(const char* name);  // a helper program of tests/win32/programs

// Sets the calling thread's locale for one scope and restores it.
class ThreadLocaleScope {
public:
    explicit ThreadLocaleScope(LANGID language) : saved_(GetThreadLocale())
    {
        SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
    }
    ~ThreadLocaleScope() { SetThreadLocale(saved_); }
    ThreadLocaleScope(const ThreadLocaleScope&) = delete;
    ThreadLocaleScope& operator=(const ThreadLocaleScope&) = delete;

private:
    LCID saved_;
};

// A new empty folder under the prefix's temporary folder, removed with all
// its content when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* hint = "t");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// A wait's time-out stretched by the factor in QUORVEX_WAIT_FACTOR (default
// 1): where programs run under CPU emulation a program start alone takes
// about a minute. Every wait below stretches its time-out; time-outs are
// only reached on failure, so a passing test takes as long either way.
DWORD Stretched(DWORD timeoutMs);

// Waits at most `timeoutMs` for a process or another object, answering the
// messages of the calling thread's windows meanwhile: a program under test
// that sends a message to every window (the install-status broadcast) is
// not held up by the test. True when the object was signalled.
bool WaitAnswering(HANDLE object, DWORD timeoutMs);
// Dispatches the messages waiting for the calling thread's windows.
void AnswerWaitingMessages();

// Starts a command line and waits at most `timeoutMs`; the exit code, or -1
// when the program could not be started, or -2 when it timed out (it is
// then ended).
int RunAndWait(const std::string& commandLine, DWORD timeoutMs = 30000, const char* folder = nullptr);

void WriteFileBytes(const std::string& path, const std::string& content);
std::string ReadFileBytes(const std::string& path);
bool FileExistsAt(const std::string& path);
void RemoveTree(const std::string& path);

// The names in `folder` that match `pattern` (files and folders, without
// "." and ".."), in the order the platform lists them.
std::vector<std::string> NamesIn(const std::string& folder, const char* pattern = "*");

}  // namespace test
