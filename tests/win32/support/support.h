#pragma once
// Helpers of the tests that run under Wine: paths of the programs under
// test, scratch folders, starting programs with a bound.

#include <windows.h>

#include <functional>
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

// Polls until `condition` holds, answering the calling thread's messages
// meanwhile (see WaitAnswering); false on time-out.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A program started by a test, with the handles of its process and first
// thread. The destructor ends the program if it still runs, so that a
// failing test leaves nothing behind.
class ChildProcess {
public:
    // Starts `commandLine` with `folder` as its current folder (the test's
    // own when empty).
    explicit ChildProcess(const std::string& commandLine, const std::string& folder = std::string());
    ChildProcess() = default;  // none yet
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Wine starts a Linux program outside its own processes: it reports
    // success but hands back no process, so such a child is started but
    // can be neither waited for nor ended.
    bool Started() const { return started_; }
    // Why the program could not be started (the system's error code); 0
    // when it was.
    DWORD StartError() const { return startError_; }
    DWORD Id() const { return id_; }
    bool Running() const;
    // Waits at most `timeoutMs` for the program to end, answering the
    // calling thread's messages meanwhile (WaitAnswering); true when it
    // has ended.
    bool Wait(DWORD timeoutMs) const;
    // The exit code of the ended program; -1 while it runs or when there is
    // no process.
    int ExitCode() const;
    // Ends the program with `exitCode` and waits for it to be gone.
    void Terminate(UINT exitCode = 99);
    // A program that hands its work over to another it starts and waits
    // for (a removal started from its installation folder, to its temporary
    // copy, which ends it with its own exit code): waits at most
    // `timeoutMs` for the other to run and follows it from then on;
    // `exitCode` is the first program's if it has ended already (-2 when it
    // runs on, as it should). False when it ended without handing over, or
    // handed over to nothing in time.
    bool FollowHandOver(int& exitCode, DWORD timeoutMs);
    // After FollowHandOver: waits at most `timeoutMs` for the program that
    // handed over to end; its exit code, or -2 when it did not end.
    int HandingOverExitCode(DWORD timeoutMs);

private:
    void Close();
    HANDLE process_ = nullptr;
    HANDLE thread_ = nullptr;
    HANDLE handingOver_ = nullptr;  // the program that handed over, once followed
    DWORD id_ = 0;
    bool started_ = false;
    DWORD startError_ = 0;
};

// Starts a command line and waits at most `timeoutMs`; the exit code, or -1
// when the program could not be started, or -2 when it timed out (it is
// then ended).
int RunAndWait(const std::string& commandLine, DWORD timeoutMs = 30000, const char* folder = nullptr);

// The shell's own path of a special folder (a CSIDL_ value), asked through
// SHGetFolderPathA: the expected value for tests of the installer's folder
// lookup, which goes through item lists. Empty when the shell has none.
std::string ShellFolderPath(int csidl);

void WriteFileBytes(const std::string& path, const std::string& content);
std::string ReadFileBytes(const std::string& path);
bool FileExistsAt(const std::string& path);
void RemoveTree(const std::string& path);

// The names in `folder` that match `pattern` (files and folders, without
// "." and ".."), in the order the platform lists them.
std::vector<std::string> NamesIn(const std::string& folder, const char* pattern = "*");

}  // namespace test
