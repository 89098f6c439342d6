/*
 * Gathers the shared test plumbing: paths of the build and its programs, scratch folders that
 * remove themselves, waits that keep the calling thread's messages flowing, and child processes
 * owned by ChildProcess. Waits are stretched by the QUORVEX_WAIT_FACTOR environment setting
 * through Stretched. ChildProcess can follow a program that hands its work to a child process.
 * After that it tracks the child and keeps the first program only for its exit code.
 */
#include "win32/support/support.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "win32/support/hand_over.h"

namespace test {

// Turns every forward slash into a backslash, so paths joined below with backslashes stay uniform.
static std::string Backslashed(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

std::string BuildDir()
{
    return Backslashed(QUORVEX_BUILD_DIR);
}

std::string SourceDir()
{
    return Backslashed(QUORVEX_SOURCE_DIR);
}

std::string QuorvexPath()
{
    return BuildDir() + "\\Quorvex.exe";
}

std::string ProgramPath(const char* name)
{
    return BuildDir() + "\\tests\\programs\\" + name + ".exe";
}

// Tries names such as qv-medium-1234-1 with a rising counter until CreateDirectoryA succeeds. The
// process id keeps parallel test processes apart, and the counter, shared by all instances, keeps
// folders of one process apart.
ScratchFolder::ScratchFolder(const char* hint)
{
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    static unsigned counter = 0;
    for (;;) {
        std::ostringstream name;
        name << temp << "qv-" << hint << "-" << GetCurrentProcessId() << "-" << ++counter;
        if (CreateDirectoryA(name.str().c_str(), nullptr)) {
            path_ = name.str();
            break;
        }
    }
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(path_);
}

std::vector<std::string> NamesIn(const std::string& folder, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        // Drops the dot entries that a pattern such as * also matches.
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string full = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // A read-only file would refuse deletion, so its attributes are reset first.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The folder itself goes last, once its contents are gone; failures are ignored.
    RemoveDirectoryA(path.c_str());
}

DWORD Stretched(DWORD timeoutMs)
{
    // Read once per process. A value from 1 to 100 multiplies every wait; a variable that is
    // missing, too long, unparsable or out of range gives 1.
    static const DWORD factor = [] {
        char text[16] = {};
        DWORD length = GetEnvironmentVariableA("QUORVEX_WAIT_FACTOR", text, sizeof text);
        long value = length > 0 && length < sizeof text ? std::strtol(text, nullptr, 10) : 1;
        return static_cast<DWORD>(value >= 1 && value <= 100 ? value : 1);
    }();
    // A product that would overflow is clamped to MAXDWORD - 1, which stays below INFINITE, so the
    // wait still ends. For example, 15000 with factor 3 gives 45000.
    return timeoutMs > MAXDWORD / factor ? MAXDWORD - 1 : timeoutMs * factor;
}

// Waits for the object while dispatching this thread's messages, so windows the test owns keep
// answering during the wait.
bool WaitAnswering(HANDLE object, DWORD timeoutMs)
{
    timeoutMs = Stretched(timeoutMs);
    const DWORD started = GetTickCount();
    for (;;) {
        DWORD passed = GetTickCount() - started;
        // At the deadline, one last zero wait decides, so an object signalled just then still
        // counts.
        if (passed >= timeoutMs)
            return WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
        DWORD woken = MsgWaitForMultipleObjects(1, &object, FALSE, timeoutMs - passed, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            return true;
        // Any result other than the object or new input, such as a failure, ends the wait with
        // false.
        if (woken != WAIT_OBJECT_0 + 1)
            return false;
        AnswerWaitingMessages();
    }
}

void AnswerWaitingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Polls the condition about every 30 ms, dispatching messages in between. The condition is checked
// before the clock, so a condition already true returns without waiting.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    timeoutMs = Stretched(timeoutMs);
    const DWORD started = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        // The unsigned subtraction stays correct when the tick count wraps.
        if (GetTickCount() - started > timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT);
        AnswerWaitingMessages();
    }
}

ChildProcess::ChildProcess(const std::string& commandLine, const std::string& folder)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        // A failed start keeps the error and leaves started_ false, with no handles held.
        startError_ = GetLastError();
        return;
    }
    started_ = true;
    // For a Linux program Wine leaves the process handle empty and the
    // thread handle is no handle at all.
    if (process.hProcess == nullptr)
        return;
    process_ = process.hProcess;
    thread_ = process.hThread;
    id_ = process.dwProcessId;
}

ChildProcess::~ChildProcess()
{
    Close();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(other.process_), thread_(other.thread_), handingOver_(other.handingOver_), id_(other.id_),
      started_(other.started_), startError_(other.startError_)
{
    // The moved-from object is left empty, so its destructor ends and closes nothing.
    other.handingOver_ = nullptr;
    other.process_ = nullptr;
    other.thread_ = nullptr;
    other.id_ = 0;
    other.started_ = false;
    other.startError_ = 0;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    // Close first ends and releases whatever this object held, then it takes over other's handles.
    if (this != &other) {
        Close();
        process_ = other.process_;
        thread_ = other.thread_;
        handingOver_ = other.handingOver_;
        other.handingOver_ = nullptr;
        id_ = other.id_;
        started_ = other.started_;
        startError_ = other.startError_;
        other.process_ = nullptr;
        other.thread_ = nullptr;
        other.id_ = 0;
        other.started_ = false;
        other.startError_ = 0;
    }
    return *this;
}

void ChildProcess::Close()
{
    // The handle of a program that handed over is only closed, never ended.
    if (handingOver_ != nullptr)
        CloseHandle(handingOver_);
    handingOver_ = nullptr;
    if (process_ == nullptr)
        return;
    // A child that still runs is ended before its handles close, so no test leaves a process
    // behind.
    if (Running())
        Terminate();
    CloseHandle(thread_);
    CloseHandle(process_);
    process_ = nullptr;
    thread_ = nullptr;
}

bool ChildProcess::Running() const
{
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::Wait(DWORD timeoutMs) const
{
    return process_ != nullptr && WaitAnswering(process_, timeoutMs);
}

int ChildProcess::ExitCode() const
{
    DWORD code = 0;
    // -1 covers no process, a process still running and a failed query alike.
    if (process_ == nullptr || Running() || !GetExitCodeProcess(process_, &code))
        return -1;
    return static_cast<int>(code);
}

void ChildProcess::Terminate(UINT exitCode)
{
    if (process_ == nullptr)
        return;
    TerminateProcess(process_, exitCode);
    // The end is carried out after the call returns.
    Wait(5000);
}

// Polls for a child of this process until one can be opened or the stretched time runs out, and
// stops early once this process has ended with no child. On success the child becomes the tracked
// process, and the original handle moves to handingOver_. exitCode holds the original's code only
// if it has ended; otherwise it stays -2.
bool ChildProcess::FollowHandOver(int& exitCode, DWORD timeoutMs)
{
    exitCode = -2;
    if (process_ == nullptr)
        return false;
    DWORD copyId = 0;
    HANDLE copy = nullptr;
    const DWORD started = GetTickCount();
    while (copy == nullptr && GetTickCount() - started < Stretched(timeoutMs)) {
        copyId = ChildProcessOf(id_);
        if (copyId != 0)
            copy = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, copyId);
        // The 50 ms wait both paces the loop and notices the program's end. The child is looked
        // for once more after that end, so a child started just before the exit is not missed.
        if (copy == nullptr && WaitForSingleObject(process_, 50) == WAIT_OBJECT_0 && ChildProcessOf(id_) == 0)
            break;
    }
    if (!Running())
        exitCode = ExitCode();
    if (copy == nullptr)
        return false;
    // The program that handed over is kept for its exit code, not ended.
    CloseHandle(thread_);
    // A handle from an earlier hand-over is closed, so only the latest program that handed over is
    // kept.
    if (handingOver_ != nullptr)
        CloseHandle(handingOver_);
    handingOver_ = process_;
    thread_ = nullptr;
    process_ = copy;
    id_ = copyId;
    return true;
}

int ChildProcess::HandingOverExitCode(DWORD timeoutMs)
{
    // -2 when nothing handed over or the program has not ended within the stretched time.
    if (handingOver_ == nullptr || WaitForSingleObject(handingOver_, Stretched(timeoutMs)) != WAIT_OBJECT_0)
        return -2;
    DWORD code = 0;
    GetExitCodeProcess(handingOver_, &code);
    return static_cast<int>(code);
}

// -1 when the program could not start, -2 when it overran the time and was ended, otherwise its
// exit code.
int RunAndWait(const std::string& commandLine, DWORD timeoutMs, const char* folder)
{
    ChildProcess program(commandLine, folder != nullptr ? folder : "");
    if (!program.Started())
        return -1;
    if (!program.Wait(timeoutMs)) {
        program.Terminate();
        return -2;
    }
    return program.ExitCode();
}

std::string ShellFolderPath(int csidl)
{
    char path[MAX_PATH] = {};
    // An empty string when the shell cannot name the folder for csidl.
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    return path;
}

void WriteFileBytes(const std::string& path, const std::string& content)
{
    // Binary mode writes CR LF exactly as given, and trunc replaces any earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A missing file reads as an empty string.
    content << in.rdbuf();
    return content.str();
}

bool FileExistsAt(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    // A folder at the path does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace test
